#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/manager.hpp"

namespace app {

// The languages the window speaks, by their two-letter codes; English comes first and is
// what the window falls back to.
inline constexpr std::array<std::string_view, 5> interfaceLanguages{"en", "de", "es", "fr", "it"};

bool isInterfaceLanguage(std::string_view code);

// The first of the desktop's language names (as GLib lists them from LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG, most wanted first, such as "fr_FR.UTF-8", "fr_FR", "fr", "C")
// that the window speaks; English when none is, or when "C" or "POSIX" comes first.
std::string desktopLanguage(const std::vector<std::string>& languageNames);

// The language the user chose in the About view, kept in `dataFolder`; "" when none was
// chosen or what is kept there is not a language the window speaks.
std::string chosenLanguage(const std::filesystem::path& dataFolder);
// Keeps `code` as the user's choice; "" forgets the choice, so the desktop's language holds.
engine::Outcome<void> keepChosenLanguage(const std::filesystem::path& dataFolder, std::string_view code);

// What the page shows and the About view offers.
struct LanguageSetting {
    std::string Language;  // the one in use
    std::string Desktop;   // the desktop's
    std::string Chosen;    // the user's choice, "" when following the desktop
};

void to_json(nlohmann::json& json, const LanguageSetting& setting);

}  // namespace app
