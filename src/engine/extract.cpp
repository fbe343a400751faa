/*
 * Writes the embedded engine tree below root/engine in the tree's own order, which puts each
 * folder before its contents, and stops at the first entry that fails.
 */
#include <string>

#include "engine/engine_tree.hpp"
#include "engine/manager.hpp"
#include "engine/private_files.hpp"

namespace engine {

std::expected<void, std::error_code> Manager::extractSources() const {
    constexpr std::string_view top = "python";
    for (const auto& entry : engineTree()) {
        auto target = root / "engine";
        // "python/zara_deroru/models.py" lands at engine/zara_deroru/models.py.
        auto inside = entry.path.substr(top.size());
        // The top folder itself leaves `inside` empty, so its target stays root/engine.
        if (inside.starts_with('/')) target /= std::filesystem::path(inside.substr(1));
        auto written = entry.folder ? makePrivateFolders(target) : replaceFile(target, entry.content);
        if (!written) return written;
    }
    return {};
}

}  // namespace engine
