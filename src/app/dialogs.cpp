#include "app/dialogs.hpp"

#include "engine/paths.hpp"

namespace app {

FileDialog documentDialog(const std::string& folder) {
    return {.title = "Choose a file to redact",
            .filterName = "Documents",
            .patterns = {"*.docx", "*.md", "*.txt", "*.srt", "*.vtt"},
            .defaultFolder = folder,
            .defaultName = {},
            .acceptLabel = {}};
}

FileDialog documentFolderDialog(const std::string& folder) {
    return {.title = "Choose a folder of documents to redact",
            .filterName = {},
            .patterns = {},
            .defaultFolder = folder,
            .defaultName = {},
            .acceptLabel = "_Choose"};
}

FileDialog saveAllDialog(const std::string& folder) {
    return {.title = "Choose where to save the redacted copies",
            .filterName = {},
            .patterns = {},
            .defaultFolder = folder,
            .defaultName = {},
            .acceptLabel = "_Save here"};
}

FileDialog saveDialog(const std::string& documentPath, const std::string& folder, const PathTaken& taken,
                      const std::string& proposedName) {
    const auto slash = documentPath.rfind('/');
    // The folder keeps "/" itself for a document at the root.
    std::string target = folder;
    if (target.empty() && slash != std::string::npos) target = documentPath.substr(0, slash == 0 ? 1 : slash);

    return {.title = "Save redacted file",
            .filterName = "Document",
            .patterns = {"*" + engine::extension(documentPath)},
            .defaultFolder = target,
            .defaultName = engine::freeName(target, engine::copyName(documentPath, proposedName), taken),
            .acceptLabel = {}};
}

}  // namespace app
