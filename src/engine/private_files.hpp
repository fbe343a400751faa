#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/types.h>

namespace engine {

// Creates `path` and every missing parent with permissions 0700. Folders that exist
// already keep their permissions; a non-folder in the way fails with not_a_directory.
std::expected<void, std::error_code> makePrivateFolders(const std::filesystem::path& path);

// Like makePrivateFolders, and narrows `path` itself to 0700 when it exists with other
// permissions, so a folder made wider by hand or by an older version is private again.
std::expected<void, std::error_code> makeFolderPrivate(const std::filesystem::path& path);

// A regular file's bytes and the facts about it that decide whether to trust them.
struct RegularFile {
    std::string bytes;
    uid_t owner = 0;
    mode_t mode = 0;
};

// Reads `path` when it is a regular file of at most `limit` bytes. Never blocks and never
// follows a link, so a FIFO or device planted at the name cannot hang the caller.
std::optional<RegularFile> readRegularFile(const std::filesystem::path& path, std::size_t limit);

// True when `path` is a regular file holding exactly `content`, read as readRegularFile does.
bool holdsExactly(const std::filesystem::path& path, std::string_view content);

// Writes all of `bytes` to `fd`, going on after short writes and interrupted calls.
std::expected<void, std::error_code> writeAll(int fd, std::string_view bytes);

// The calling thread's errno as an error code.
std::error_code lastError();

}  // namespace engine
