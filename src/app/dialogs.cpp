#include "app/dialogs.hpp"

#include <filesystem>
#include <utility>

#include "engine/paths.hpp"

namespace app {

FileDialog documentDialog(const std::string& folder) {
    return {.title = "Choose a file to redact",
            .filterName = "Documents",
            .patterns = {"*.docx", "*.pdf", "*.md", "*.txt", "*.srt", "*.vtt"},
            .defaultFolder = folder,
            .defaultName = {},
            .acceptLabel = {}};
}

namespace {

// A dialog that chooses a folder: no filter and no name to propose.
FileDialog folderDialog(std::string title, std::string acceptLabel, const std::string& folder) {
    return {.title = std::move(title),
            .filterName = {},
            .patterns = {},
            .defaultFolder = folder,
            .defaultName = {},
            .acceptLabel = std::move(acceptLabel)};
}

}  // namespace

FileDialog documentFolderDialog(const std::string& folder) {
    return folderDialog("Choose a folder of documents to redact", "_Choose", folder);
}

FileDialog saveAllDialog(const std::string& folder) {
    return folderDialog("Choose where to save the redacted copies", "_Save here", folder);
}

FileDialog saveDialog(const std::string& documentPath, const std::string& folder, const PathTaken& taken,
                      const std::string& proposedName) {
    const auto slash = documentPath.rfind('/');
    // The folder keeps "/" itself for a document at the root.
    std::string target = folder;
    if (target.empty() && slash != std::string::npos) target = documentPath.substr(0, slash == 0 ? 1 : slash);

    // Appended rather than `"*" + extension`, whose insertion at the front GCC 12 inlines into
    // a copy it warns may overlap by 2^63 bytes in an optimised build.
    std::string pattern = "*";
    pattern += engine::extension(documentPath);
    return {.title = "Save redacted file",
            .filterName = "Document",
            .patterns = {std::move(pattern)},
            .defaultFolder = target,
            .defaultName = engine::freeCopyName(target, documentPath, proposedName, taken),
            .acceptLabel = {}};
}

FileDialog saveDialogAgain(const FileDialog& dialog, const std::string& taken, const PathTaken& isTaken) {
    const std::filesystem::path chosen(taken);
    const auto folder = chosen.parent_path();
    auto again = dialog;
    again.title = "\u201C" + chosen.filename().string() + "\u201D already exists. Choose another name.";
    again.defaultFolder = folder.string();
    again.defaultName = engine::freeName(folder, chosen.filename().string(), isTaken);
    return again;
}

}  // namespace app
