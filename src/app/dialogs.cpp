#include "app/dialogs.hpp"

#include <filesystem>

namespace app {

namespace {

// Far more copies than anyone keeps in one folder, so a folder that answers "taken" for
// every name cannot hold the dialog; the save itself never replaces a file.
constexpr int lastNumber = 9999;

}  // namespace

FileDialog documentDialog(const std::string& folder) {
    return {.title = "Choose a file to redact",
            .filterName = "Documents",
            .patterns = {"*.docx", "*.md", "*.txt", "*.srt", "*.vtt"},
            .defaultFolder = folder,
            .defaultName = {}};
}

FileDialog saveDialog(const std::string& documentPath, const std::string& folder, const PathTaken& taken) {
    const auto slash = documentPath.rfind('/');
    const auto dot = documentPath.rfind('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string extension = hasExtension ? documentPath.substr(dot) : "";

    std::string base = slash == std::string::npos ? documentPath : documentPath.substr(slash + 1);
    if (base.ends_with(extension)) base.resize(base.size() - extension.size());
    // The folder keeps "/" itself for a document at the root.
    std::string target = folder;
    if (target.empty() && slash != std::string::npos) target = documentPath.substr(0, slash == 0 ? 1 : slash);

    const std::string stem = base + "_pii";
    std::string name = stem + extension;
    for (int number = 2; number <= lastNumber && taken((std::filesystem::path(target) / name).string()); ++number)
        name = stem + " (" + std::to_string(number) + ")" + extension;

    return {.title = "Save redacted file",
            .filterName = "Document",
            .patterns = {"*" + extension},
            .defaultFolder = target,
            .defaultName = name};
}

}  // namespace app
