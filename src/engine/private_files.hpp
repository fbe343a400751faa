#pragma once

#include <expected>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {

// Creates `path` and every missing parent with permissions 0700. Folders that exist
// already keep their permissions; a non-folder in the way fails with not_a_directory.
std::expected<void, std::error_code> makePrivateFolders(const std::filesystem::path& path);

// Like makePrivateFolders, and narrows `path` itself to 0700 when it exists with other
// permissions, so a folder made wider by hand or by an older version is private again.
std::expected<void, std::error_code> makeFolderPrivate(const std::filesystem::path& path);

// True when `path` is a regular file holding exactly `content`. Never blocks and never
// follows a link, so a FIFO or device planted at the name cannot hang the caller.
bool holdsExactly(const std::filesystem::path& path, std::string_view content);

// Writes all of `bytes` to `fd`, going on after short writes and interrupted calls.
std::expected<void, std::error_code> writeAll(int fd, std::string_view bytes);

// The calling thread's errno as an error code.
std::error_code lastError();

}  // namespace engine
