/*
 * Picks the configuration folder from two environment values and appends the data folder's name.
 * The choice is split from the reading of the environment, so it can be run on given values.
 */
#include "engine/data_folder.hpp"

#include <cstdlib>

#include "engine/paths.hpp"

namespace engine {

std::expected<std::filesystem::path, std::string> dataFolder(const char* xdgConfigHome,
                                                             const char* home) {
    std::filesystem::path config;
    if (xdgConfigHome && std::filesystem::path(xdgConfigHome).is_absolute())
        config = xdgConfigHome;
    else if (home && *home)
        config = std::filesystem::path(home) / ".config";
    // Also refuses a relative HOME: "me" would give "me/.config", which depends on the working
    // directory.
    if (!config.is_absolute())
        return std::unexpected("Could not find your application data folder.");
    return clean(config / "ZaraDeroru");
}

std::expected<std::filesystem::path, std::string> dataFolder() {
    return dataFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace engine
