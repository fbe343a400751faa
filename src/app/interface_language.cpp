/*
 * Finds the window's language in two places: the desktop's ordered list of names, and a small file
 * in the data folder that holds the user's choice. Both are checked against interfaceLanguages, so
 * desktopLanguage gives a supported code and chosenLanguage gives one or "". keepChosenLanguage
 * writes the file without checking the code; the check comes when it is read back.
 */
#include "app/interface_language.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/private_files.hpp"

namespace app {

namespace {

constexpr char settingFile[] = "interface-language";
constexpr char couldNotKeep[] = "Could not keep the language setting. Check the permissions of the data folder.";

// "fr" of "fr_FR.UTF-8@euro".
std::string_view languagePart(std::string_view name) {
    // With none of these characters find_first_of gives npos and the whole name is kept. The
    // result points into `name` and must not outlive it.
    return name.substr(0, name.find_first_of("_.@"));
}

}  // namespace

bool isInterfaceLanguage(std::string_view code) {
    return std::ranges::find(interfaceLanguages, code) != interfaceLanguages.end();
}

std::string desktopLanguage(const std::vector<std::string>& languageNames) {
    for (const auto& name : languageNames) {
        auto language = languagePart(name);
        // Ends the search instead of passing on: "C" followed by "fr" gives "en". "C.UTF-8" ends
        // it too, as its ending is already cut off.
        if (language == "C" || language == "POSIX") break;
        if (isInterfaceLanguage(language)) return std::string(language);
    }
    return std::string(interfaceLanguages.front());
}

std::string chosenLanguage(const std::filesystem::path& dataFolder) {
    auto kept = engine::readRegularFile(dataFolder / settingFile, 16);
    if (!kept) return {};
    // The file holds "fr\n" as written below, so the newline has to go before the code can match.
    std::string_view code = kept->bytes;
    while (!code.empty() && (code.back() == '\n' || code.back() == ' ')) code.remove_suffix(1);
    return isInterfaceLanguage(code) ? std::string(code) : std::string();
}

engine::Outcome<void> keepChosenLanguage(const std::filesystem::path& dataFolder, std::string_view code) {
    auto target = dataFolder / settingFile;
    std::error_code error;
    if (code.empty()) {
        // Removing a file that is not there is no error, so forgetting a choice twice succeeds.
        std::filesystem::remove(target, error);
        if (error) return std::unexpected(couldNotKeep);
        return {};
    }
    if (!engine::makePrivateFolders(dataFolder)) return std::unexpected(couldNotKeep);
    // Written beside and renamed over, so a crash never leaves half a setting.
    auto partial = dataFolder / (std::string(settingFile) + ".partial");
    {
        std::ofstream out(partial, std::ios::trunc);
        out << code << '\n';
        // Flushing brings out a failed write that would otherwise sit in the buffer, and a failed
        // open as well. The block then closes the file before it is renamed.
        if (!out.flush()) return std::unexpected(couldNotKeep);
    }
    std::filesystem::rename(partial, target, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return std::unexpected(couldNotKeep);
    }
    return {};
}

void to_json(nlohmann::json& json, const LanguageSetting& setting) {
    json = {{"language", setting.Language}, {"desktop", setting.Desktop}, {"chosen", setting.Chosen}};
}

}  // namespace app
