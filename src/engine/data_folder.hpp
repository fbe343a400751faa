#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace engine {

// The data folder "ZaraDeroru" in the user's configuration folder:
// $XDG_CONFIG_HOME/ZaraDeroru when that holds an absolute path, else
// $HOME/.config/ZaraDeroru. Fails with the sentence for the user when neither is usable.
std::expected<std::filesystem::path, std::string> dataFolder();
// The same rule over given values (null when unset).
std::expected<std::filesystem::path, std::string> dataFolder(const char* xdgConfigHome,
                                                             const char* home);

}  // namespace engine
