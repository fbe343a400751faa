#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/engine_tree.hpp"
#include "engine/manager.hpp"
#include "engine/private_files.hpp"

namespace engine {

namespace {

// Puts `content` at `target` the way other processes may safely watch: unchanged files are
// left alone, and a changed one is written aside under a transient name and renamed over
// the target, so a concurrent run (any number may redact at once) imports either the old
// file or the new one, never a half-written one. A replaced file keeps its permissions.
std::expected<void, std::error_code> writeFile(const std::filesystem::path& target,
                                               std::string_view content) {
    if (holdsExactly(target, content)) return {};
    struct stat existing {};
    mode_t mode = ::stat(target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0600;

    std::string name = (target.parent_path() / ".zara-deroru-XXXXXX").string();
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return std::unexpected(lastError());
    auto written = writeAll(fd, content);
    if (written && ::fchmod(fd, mode) < 0) written = std::unexpected(lastError());
    if (::close(fd) < 0 && written) written = std::unexpected(lastError());
    if (written && ::rename(name.c_str(), target.c_str()) < 0) written = std::unexpected(lastError());
    if (!written) ::unlink(name.c_str());
    return written;
}

}  // namespace

std::expected<void, std::error_code> Manager::extractSources() const {
    constexpr std::string_view top = "python";
    for (const auto& entry : engineTree()) {
        auto target = root / "engine";
        // "python/zara_deroru/models.py" lands at engine/zara_deroru/models.py.
        auto inside = entry.path.substr(top.size());
        if (inside.starts_with('/')) target /= std::filesystem::path(inside.substr(1));
        auto written = entry.folder ? makePrivateFolders(target) : writeFile(target, entry.content);
        if (!written) return written;
    }
    return {};
}

}  // namespace engine
