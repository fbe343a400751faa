/*
 * Chooses names for saved files and checks that a path can take one. copyName picks the base name
 * and freeName numbers it until it is free; freeLocation tests a full path on disk, and
 * saveLocation adds the demand for a matching extension. Nothing is reserved by these checks, so
 * an answer can be out of date by the time the file is written.
 */
#include "engine/redaction/save_location.hpp"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/messages.hpp"
#include "engine/paths.hpp"

namespace engine {

namespace {

// Far more copies than anyone keeps in one folder, so a folder that answers "taken" for
// every name cannot hold the dialog.
constexpr int lastNumber = 9999;

std::string_view baseName(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

Outcome<std::filesystem::path> saveLocation(std::string_view copy, const std::string& path) {
    if (path.empty()) return std::unexpected("Choose where to save the redacted document.");
    if (!equalFold(extension(copy), extension(path)))
        return std::unexpected("Save the redacted document with the same file extension as the original.");
    return freeLocation(path);
}

Outcome<std::filesystem::path> freeLocation(const std::string& path) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    if (error) return std::unexpected("Could not access the save location. Choose another folder.");
    absolute = clean(absolute);

    struct stat info {};
    if (::lstat(absolute.c_str(), &info) == 0) return std::unexpected(messages::fileExists);
    // Only ENOENT means that the name is free; a lookup that failed otherwise proves nothing. A
    // missing parent gives ENOENT too, and is caught by access. A new entry needs both write and
    // search permission on the folder.
    if (errno != ENOENT || ::access(absolute.parent_path().c_str(), W_OK | X_OK) != 0)
        return std::unexpected(messages::couldNotSave);
    return absolute;
}

bool pathTaken(const std::string& path) {
    std::error_code error;
    // Looks at a link itself, as lstat does in freeLocation, so the two agree on names that are
    // taken.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string copyName(std::string_view document, std::string_view proposed) {
    auto suffix = extension(document);
    // A slash would lead to another folder, a NUL would cut the path short in a system call, and
    // "." and ".." name folders.
    bool plain = !proposed.empty() && proposed.find('/') == std::string_view::npos &&
                 proposed.find('\0') == std::string_view::npos && proposed != "." && proposed != ".." &&
                 extension(proposed) == suffix;
    if (plain) return std::string(proposed);
    auto base = baseName(document);
    if (base.ends_with(suffix)) base.remove_suffix(suffix.size());
    return std::string(base) + "_pii" + suffix;
}

std::string freeName(const std::filesystem::path& folder, const std::string& name, const PathTaken& taken) {
    auto suffix = extension(name);
    auto stem = name.substr(0, name.size() - suffix.size());
    std::string free = name;
    // Each round tests the name made by the one before. With "a.docx" and "a (2).docx" taken,
    // rounds 2 and 3 move on and round 4 stops at "a (3).docx". The name numbered 9999 is returned
    // untested.
    for (int number = 2; number <= lastNumber && taken((folder / free).string()); ++number)
        free = stem + " (" + std::to_string(number) + ")" + suffix;
    return free;
}

std::string freeCopyName(const std::filesystem::path& folder, std::string_view document, std::string_view proposed,
                         const PathTaken& taken) {
    return freeName(folder, copyName(document, proposed), taken);
}

}  // namespace engine
