#include <fcntl.h>
#include <unistd.h>

#include "engine/engine_tree.hpp"
#include "engine/manager.hpp"
#include "engine/private_files.hpp"

namespace engine {

namespace {

// Creates `target` 0600 or truncates it (keeping its permissions), then writes `content`.
std::expected<void, std::error_code> writeFile(const std::filesystem::path& target,
                                               std::string_view content) {
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return std::unexpected(lastError());
    if (auto written = writeAll(fd, content); !written) {
        ::close(fd);
        return written;
    }
    if (::close(fd) < 0) return std::unexpected(lastError());
    return {};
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
