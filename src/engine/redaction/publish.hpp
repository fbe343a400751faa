#pragma once

#include <expected>
#include <filesystem>

#include <unistd.h>

#include "process/context.hpp"

namespace engine {

// Links `existing` at `created`, as link() does.
using LinkFunction = int (*)(const char* existing, const char* created);
// Puts `transient` at `destination` only if nothing is there, as renameat2 with
// RENAME_NOREPLACE does; 0 or -1 with errno, as the system call answers.
using RenameFunction = int (*)(const char* transient, const char* destination);
int renameWithoutReplacing(const char* transient, const char* destination);

// The calls that put a finished transient file in place; tests stand in file systems that
// lack one or the other.
struct PlacingCalls {
    LinkFunction link = ::link;
    RenameFunction renameWithoutReplacing = engine::renameWithoutReplacing;
};

// Copies `source` to `destination` so that a reader sees either nothing or the complete
// file, and never replaces anything: the bytes go into a transient ".zara-deroru-" file
// beside the destination, are synced, and are hard-linked into place. The transient's path
// is noted in `records` (in the data folder) before it is created, so that should this
// process die midway, the next start removes it (sweepTransients); the transient name is
// removed on every other way out, and the result has permissions 0600. When something
// exists at the destination the error's code() is std::errc::file_exists. Where the file
// system has no hard links (FAT, exFAT), the transient is renamed into place without
// replacing; where it cannot even do that, the destination is first created empty and
// exclusively, and the transient renamed over that file of ours. Either way the name
// never holds a partial file.
std::expected<void, std::filesystem::filesystem_error> publishFile(
    const process::Context& context, const std::filesystem::path& source,
    const std::filesystem::path& destination, const std::filesystem::path& records, PlacingCalls calls = {});

}  // namespace engine
