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

// Puts `content` at `target` the way other processes may safely watch: unchanged files are
// left alone, and a changed one is written aside under a transient name and renamed over
// the target, so a concurrent reader sees either the old file or the new one, never a
// half-written one. The file takes `mode` when given (even unchanged), else a replaced
// file keeps its permissions and a new one is 0600.
std::expected<void, std::error_code> replaceFile(const std::filesystem::path& target, std::string_view content,
                                                 std::optional<mode_t> mode = std::nullopt);

// Writes all of `bytes` to `fd`, going on after short writes and interrupted calls.
std::expected<void, std::error_code> writeAll(int fd, std::string_view bytes);

// The calling thread's errno as an error code.
std::error_code lastError();

}  // namespace engine
