#pragma once

#include <expected>
#include <filesystem>

#include "process/context.hpp"

namespace engine {

// Copies `source` to `destination` so that a reader sees either nothing or the complete
// file, and never replaces anything: the bytes go into a transient ".zara-deroru-" file
// beside the destination, are synced, and are hard-linked into place. The transient name
// is removed on every way out; the result has permissions 0600. When something exists at
// the destination the error's code() is std::errc::file_exists.
std::expected<void, std::filesystem::filesystem_error> publishFile(
    const process::Context& context, const std::filesystem::path& source,
    const std::filesystem::path& destination);

}  // namespace engine
