/*
 * Creates owner-only folders, and reads and replaces whole files, on plain POSIX calls whose
 * failures come back as error codes. makeFolderPrivate builds on makePrivateFolders, which
 * recurses upwards until it meets a folder that exists. replaceFile first asks holdsExactly, which
 * reads through readRegularFile, and only then writes through writeAll to a temporary name and
 * renames it. No state is kept between calls; lastError reads errno, so it has to run before
 * another call can overwrite it.
 */
#include "engine/private_files.hpp"

#include <algorithm>
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// False means ENOENT only; a non-folder at the name is an error, not a "no". stat follows links,
// so a link to a folder counts as a folder.
std::expected<bool, std::error_code> isFolder(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return false;
        }
        return std::unexpected(lastError());
    }
    if (!S_ISDIR(info.st_mode)) {
        return std::unexpected(std::make_error_code(std::errc::not_a_directory));
    }
    return true;
}

}  // namespace

std::expected<void, std::error_code> makePrivateFolders(const std::filesystem::path& path) {
    const auto exists = isFolder(path);
    if (!exists) {
        return std::unexpected(exists.error());
    }
    if (*exists) {
        return {};
    }
    const std::filesystem::path parent = path.parent_path();
    // "/" is its own parent and a bare relative name has an empty one, so both end the recursion.
    // With only "/a" present, "/a/b/c" recurses to "/a", then creates "/a/b" and "/a/b/c" on the
    // way back.
    if (!parent.empty() && parent != path) {
        if (auto made = makePrivateFolders(parent); !made) {
            return made;
        }
    }
    if (::mkdir(path.c_str(), 0700) != 0) {
        // Saved first, because the stat inside isFolder may overwrite errno before the error is
        // built.
        const int error = errno;
        // Another process may have created it in the meantime.
        if (error == EEXIST && isFolder(path).value_or(false)) {
            return {};
        }
        return std::unexpected(std::error_code(error, std::generic_category()));
    }
    return {};
}

std::expected<void, std::error_code> makeFolderPrivate(const std::filesystem::path& path) {
    if (auto made = makePrivateFolders(path); !made) {
        return made;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::unexpected(lastError());
    }
    // The mask takes in the setuid, setgid and sticky bits, so 02700 is reset as well as 0750.
    if ((info.st_mode & 07777) != 0700 && ::chmod(path.c_str(), 0700) != 0) {
        return std::unexpected(lastError());
    }
    return {};
}

std::optional<RegularFile> readRegularFile(const std::filesystem::path& path, std::size_t limit) {
    // O_NOFOLLOW concerns the last component only; links among the parent folders are still
    // followed.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // Asking the open descriptor rather than the path makes type, owner and mode those of the very
    // file being read, even if the name is replaced meanwhile.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    RegularFile file{{}, info.st_uid, info.st_mode};
    if (regular) file.bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), limit + 1));
    char buffer[16384];
    bool failed = false;
    // Reading one byte past `limit` is enough to tell a longer file.
    while (regular && file.bytes.size() <= limit) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        failed = count < 0;
        if (count <= 0) break;
        file.bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    // With a limit of 10, a 20000-byte file stops the loop after one read of up to 16384 bytes and
    // is refused here, not cut short.
    if (!regular || failed || file.bytes.size() > limit) return std::nullopt;
    return file;
}

bool holdsExactly(const std::filesystem::path& path, std::string_view content) {
    const auto file = readRegularFile(path, content.size());
    return file && file->bytes == content;
}

std::expected<void, std::error_code> replaceFile(const std::filesystem::path& target, std::string_view content,
                                                 std::optional<mode_t> mode) {
    // A given mode skips this shortcut, since equal bytes say nothing about the permissions.
    if (!mode && holdsExactly(target, content)) return {};
    struct stat existing {};
    if (!mode) mode = ::stat(target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0600;

    // Made in the target's own folder, because rename cannot move a file across file systems.
    std::string name = (target.parent_path() / ".zara-deroru-XXXXXX").string();
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return std::unexpected(lastError());
    auto written = writeAll(fd, content);
    // Set before the rename, so the target never shows the temporary file's 0600 in place of the
    // wanted mode.
    if (written && ::fchmod(fd, *mode) < 0) written = std::unexpected(lastError());
    // The descriptor is closed in any case, but its error counts only when nothing failed earlier.
    if (::close(fd) < 0 && written) written = std::unexpected(lastError());
    if (written && ::rename(name.c_str(), target.c_str()) < 0) written = std::unexpected(lastError());
    if (!written) ::unlink(name.c_str());
    return written;
}

std::expected<void, std::error_code> writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(lastError());
        }
        // After a write that took 4 of 10 bytes, the view holds the remaining 6 for the next
        // round.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::error_code lastError() {
    return {errno, std::generic_category()};
}

}  // namespace engine
