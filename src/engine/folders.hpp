#pragma once

#include <expected>
#include <filesystem>
#include <system_error>

namespace engine {

// Creates `path` and every missing parent with permissions 0700. Folders that exist
// already keep their permissions; a non-folder in the way fails with not_a_directory.
std::expected<void, std::error_code> makePrivateFolders(const std::filesystem::path& path);

}  // namespace engine
