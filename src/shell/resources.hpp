#pragma once

#include <span>

#include "embed/tree_entry.hpp"

namespace shell {

// The shell's own files compiled into the executable: the page runtime "runtime.js" and
// the application icon "deza-redact.png".
std::span<const embed::TreeEntry> resources();

}  // namespace shell
