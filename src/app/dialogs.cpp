#include "app/dialogs.hpp"

namespace app {

FileDialog documentDialog() {
    return {.title = "Choose a file to redact",
            .filterName = "Documents",
            .patterns = {"*.docx", "*.md", "*.txt", "*.srt", "*.vtt"},
            .defaultFolder = {},
            .defaultName = {}};
}

FileDialog saveDialog(const std::string& documentPath) {
    const auto slash = documentPath.rfind('/');
    const auto dot = documentPath.rfind('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string extension = hasExtension ? documentPath.substr(dot) : "";

    std::string base = slash == std::string::npos ? documentPath : documentPath.substr(slash + 1);
    if (base.ends_with(extension)) base.resize(base.size() - extension.size());
    // The folder keeps "/" itself for a document at the root.
    std::string folder;
    if (slash != std::string::npos) folder = documentPath.substr(0, slash == 0 ? 1 : slash);

    return {.title = "Save redacted file",
            .filterName = "Document",
            .patterns = {"*" + extension},
            .defaultFolder = folder,
            .defaultName = base + "_pii" + extension};
}

}  // namespace app
