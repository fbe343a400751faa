#include "engine/redaction/save_location.hpp"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/messages.hpp"
#include "engine/paths.hpp"

namespace engine {

Outcome<std::filesystem::path> saveLocation(std::string_view copy, const std::string& path) {
    if (path.empty()) return std::unexpected("Choose where to save the redacted document.");
    if (!equalFold(extension(copy), extension(path)))
        return std::unexpected("Save the redacted document with the same file extension as the original.");
    return freeLocation(path);
}

Outcome<std::filesystem::path> freeLocation(const std::string& path) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    if (error) return std::unexpected("Could not access the save location. Choose another folder.");
    absolute = clean(absolute);

    struct stat info {};
    if (::lstat(absolute.c_str(), &info) == 0) return std::unexpected(messages::fileExists);
    if (errno != ENOENT || ::access(absolute.parent_path().c_str(), W_OK | X_OK) != 0)
        return std::unexpected(messages::couldNotSave);
    return absolute;
}

}  // namespace engine
