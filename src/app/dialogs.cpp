/*
 * Builds descriptions of the file dialogs as plain values; showing them is left to the caller.
 * Titles and button texts come from nativeText in the given language, and whether a path is taken
 * is asked through a function the caller passes. saveDialog makes the first proposal for a copy,
 * and saveDialogAgain derives the next dialog from the previous one when the chosen path is taken.
 */
#include "app/dialogs.hpp"

#include <filesystem>
#include <utility>

#include "app/native_texts.hpp"
#include "engine/paths.hpp"

namespace app {

FileDialog documentDialog(const std::string& folder, std::string_view language) {
    return {.title = nativeText(NativeText::openTitle, language),
            .filterName = nativeText(NativeText::documentsFilter, language),
            .patterns = {"*.docx", "*.pdf", "*.md", "*.txt", "*.srt", "*.vtt"},
            .defaultFolder = folder,
            .defaultName = {},
            .acceptLabel = nativeText(NativeText::open, language),
            .cancelLabel = nativeText(NativeText::cancel, language)};
}

namespace {

// A dialog that chooses a folder: no filter and no name to propose.
FileDialog folderDialog(NativeText title, NativeText acceptLabel, const std::string& folder,
                        std::string_view language) {
    return {.title = nativeText(title, language),
            .filterName = {},
            .patterns = {},
            .defaultFolder = folder,
            .defaultName = {},
            .acceptLabel = nativeText(acceptLabel, language),
            .cancelLabel = nativeText(NativeText::cancel, language)};
}

}  // namespace

FileDialog documentFolderDialog(const std::string& folder, std::string_view language) {
    return folderDialog(NativeText::folderTitle, NativeText::choose, folder, language);
}

FileDialog saveAllDialog(const std::string& folder, std::string_view language) {
    return folderDialog(NativeText::saveAllTitle, NativeText::saveHere, folder, language);
}

FileDialog saveDialog(const std::string& documentPath, const std::string& folder, const PathTaken& taken,
                      std::string_view language, const std::string& proposedName) {
    const auto slash = documentPath.rfind('/');
    // The folder keeps "/" itself for a document at the root.
    std::string target = folder;
    // Without a remembered folder the document's own is used: "/home/a/x.pdf" gives "/home/a" and
    // "/x.pdf" gives "/". A bare "x.pdf" has no slash and leaves the folder empty.
    if (target.empty() && slash != std::string::npos) target = documentPath.substr(0, slash == 0 ? 1 : slash);

    // Appended rather than `"*" + extension`, whose insertion at the front GCC 12 inlines into
    // a copy it warns may overlap by 2^63 bytes in an optimised build.
    std::string pattern = "*";
    pattern += engine::extension(documentPath);
    return {.title = nativeText(NativeText::saveTitle, language),
            .filterName = nativeText(NativeText::documentFilter, language),
            .patterns = {std::move(pattern)},
            .defaultFolder = target,
            .defaultName = engine::freeCopyName(target, documentPath, proposedName, taken),
            .acceptLabel = nativeText(NativeText::save, language),
            .cancelLabel = nativeText(NativeText::cancel, language)};
}

FileDialog saveDialogAgain(const FileDialog& dialog, const std::string& taken, const PathTaken& isTaken,
                           std::string_view language) {
    const std::filesystem::path chosen(taken);
    const auto folder = chosen.parent_path();
    // The copy keeps the filter, the pattern and the button texts; the title, folder and name are
    // replaced below.
    auto again = dialog;
    again.title = nativeText(NativeText::nameTaken, language);
    // Six is the length of "{name}". The title was fetched anew because a dialog that has come
    // back before has its mark already filled in. Each translation has to hold the mark, or
    // replace throws std::out_of_range.
    again.title.replace(again.title.find("{name}"), 6, chosen.filename().string());
    again.defaultFolder = folder.string();
    // The free name is looked for in the folder the user went to, which may differ from the one
    // first proposed.
    again.defaultName = engine::freeName(folder, chosen.filename().string(), isTaken);
    return again;
}

}  // namespace app
