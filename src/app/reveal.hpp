#pragma once

#include <string>

#include "app/shell.hpp"
#include "engine/manager.hpp"
#include "process/context.hpp"

namespace app {

// Shows the saved copy `path` in the file manager through `shell`, under a 15-second
// limit derived from `context`. Fails with a sentence for the user.
engine::Outcome<void> revealFile(Shell& shell, const process::Context& context, const std::string& path);

}  // namespace app
