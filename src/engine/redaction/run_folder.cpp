/*
 * Creates, holds and removes the temporary folder of a run, and clears away those that dead
 * processes left. Creation and sweep follow one protocol: open the folder, take its flock, then
 * check that the path still names the folder that was opened. The kernel drops a flock when its
 * last descriptor closes, so a lock that can be had means that no run owns the folder.
 */
#include "engine/redaction/run_folder.hpp"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/paths.hpp"
#include "engine/private_files.hpp"

namespace engine {

namespace {

constexpr std::string_view prefix = "zara-deroru-";
constexpr std::size_t suffixLength = 6;  // mkdtemp's XXXXXX

// Inode numbers repeat across file systems, so the device has to match as well.
bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A symbolic link or a plain file under the name fails to open. O_CLOEXEC keeps the descriptor out
// of programs we start, which would otherwise hold the lock on after this process died.
int openFolder(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// A signal can interrupt the wait, so EINTR tries again. With LOCK_NB a lock held elsewhere gives
// false at once.
bool lockFolder(int fd, int how) {
    while (::flock(fd, how) < 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

// True while `path` still names the folder open at `fd`.
bool stillNamed(int fd, const std::filesystem::path& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && sameFile(held, named);
}

bool looksLikeARunFolder(std::string_view name) {
    // The length must be 12 + 6 = 18: "zara-deroru-a1B2c3" passes, "zara-deroru-a1B2c" does not.
    if (!name.starts_with(prefix) || name.size() != prefix.size() + suffixLength) return false;
    for (char c : name.substr(prefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::expected<RunFolder, std::error_code> RunFolder::create(const std::filesystem::path& parent) {
    // A sweep in another process may take a new folder in the instant between its creation
    // and our lock; we then hold a removed folder, see so, and make another.
    constexpr int attempts = 16;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // mkdtemp writes the final name over the X's, so it needs a buffer of our own that it may
        // change.
        std::string name = (parent / (std::string(prefix) + "XXXXXX")).string();
        if (!::mkdtemp(name.data())) return std::unexpected(lastError());
        int fd = openFolder(name);
        if (fd < 0) {
            // The folder was swept before we could open it, so another is made.
            if (errno == ENOENT) continue;
            auto error = lastError();
            ::rmdir(name.c_str());
            return std::unexpected(error);
        }
        if (!lockFolder(fd, LOCK_EX)) {
            auto error = lastError();
            ::close(fd);
            ::rmdir(name.c_str());
            return std::unexpected(error);
        }
        if (stillNamed(fd, name)) return RunFolder(clean(name), fd);
        ::close(fd);
    }
    return std::unexpected(std::make_error_code(std::errc::resource_unavailable_try_again));
}

// The lock descriptor marks ownership: at -1 the moved-from value removes nothing when it is
// destroyed.
RunFolder::RunFolder(RunFolder&& other) noexcept
    : folder(std::move(other.folder)), lock(std::exchange(other.lock, -1)) {
    other.folder.clear();
}

RunFolder& RunFolder::operator=(RunFolder&& other) noexcept {
    if (this != &other) {
        // The folder held so far goes first; overwriting the members would leak its descriptor and
        // leave it on disk.
        remove();
        folder = std::move(other.folder);
        other.folder.clear();
        lock = std::exchange(other.lock, -1);
    }
    return *this;
}

RunFolder::~RunFolder() { remove(); }

void RunFolder::remove() noexcept {
    if (lock < 0) return;
    // Removed while still locked, so a sweep never sees it half gone and unlocked.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    ::close(std::exchange(lock, -1));
    folder.clear();
}

std::filesystem::path temporaryFolder() {
    const char* tmpdir = std::getenv("TMPDIR");
    return clean(tmpdir && *tmpdir ? tmpdir : "/tmp");
}

void sweepStaleRunFolders(const std::filesystem::path& parent) {
    DIR* listing = ::opendir(parent.c_str());
    if (!listing) return;
    // Names are gathered before anything is removed, as readdir may skip or repeat entries of a
    // folder that changes under it.
    std::vector<std::filesystem::path> candidates;
    while (const dirent* entry = ::readdir(listing)) {
        if (looksLikeARunFolder(entry->d_name)) candidates.push_back(parent / entry->d_name);
    }
    ::closedir(listing);

    for (const auto& path : candidates) {
        int fd = openFolder(path);
        if (fd < 0) continue;
        struct stat info {};
        // Another user's folder, or one that a live run holds, stays.
        if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && lockFolder(fd, LOCK_EX | LOCK_NB) &&
            stillNamed(fd, path)) {
            // The lock is ours until the close below, so a run that has just created this folder
            // waits in create, then finds its name gone and makes another.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        ::close(fd);
    }
}

}  // namespace engine
