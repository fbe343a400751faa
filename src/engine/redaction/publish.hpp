#pragma once

#include <expected>
#include <filesystem>

#include <unistd.h>

#include "process/context.hpp"

namespace engine {

// Copies `source` to `destination` so that a reader sees either nothing or the complete
// file, and never replaces anything: the bytes go into a transient ".zara-deroru-" file
// beside the destination, are synced, and are hard-linked into place. The transient name
// is removed on every way out; the result has permissions 0600. When something exists at
// the destination the error's code() is std::errc::file_exists. Where the file system has
// no hard links (FAT, exFAT), the destination is created exclusively instead, written and
// synced, and removed again on any failure: still nothing is replaced.
// `link` puts the transient file in place; tests stand in a file system without links.
using LinkFunction = int (*)(const char* existing, const char* created);
std::expected<void, std::filesystem::filesystem_error> publishFile(
    const process::Context& context, const std::filesystem::path& source,
    const std::filesystem::path& destination, LinkFunction link = ::link);

}  // namespace engine
