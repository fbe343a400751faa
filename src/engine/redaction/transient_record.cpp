#include "engine/redaction/transient_record.hpp"

#include <cerrno>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/private_files.hpp"

namespace engine {

namespace {

constexpr std::string_view transientPrefix = ".zara-deroru-";
// A note holds a path and two numbers; anything longer was not written by us.
constexpr std::size_t noteLimit = 8192;

bool lockNote(int fd, int how) {
    while (::flock(fd, how) < 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

bool stillNamed(int fd, const std::filesystem::path& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// A note's content: the transient's path, a NUL (no path holds one), then its device and
// inode when known.
struct Note {
    std::string path;
    bool identified = false;
    dev_t device = 0;
    ino_t inode = 0;
};

Note parse(std::string_view bytes) {
    Note note;
    auto end = bytes.find('\0');
    note.path = bytes.substr(0, end);
    if (end == std::string_view::npos) return note;
    auto rest = bytes.substr(end + 1);
    auto space = rest.find(' ');
    if (space == std::string_view::npos) return note;
    unsigned long long device = 0, inode = 0;
    auto first = std::from_chars(rest.data(), rest.data() + space, device);
    auto second = std::from_chars(rest.data() + space + 1, rest.data() + rest.size(), inode);
    note.identified = first.ec == std::errc{} && second.ec == std::errc{} && second.ptr == rest.data() + rest.size();
    note.device = static_cast<dev_t>(device);
    note.inode = static_cast<ino_t>(inode);
    return note;
}

// The file a stale note names, removed only when it is what a save of ours left there.
void removeLeftover(const Note& note) {
    std::filesystem::path path(note.path);
    if (!path.is_absolute() || !path.filename().string().starts_with(transientPrefix)) return;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) return;
    if (note.identified && (info.st_dev != note.device || info.st_ino != note.inode)) return;
    ::unlink(path.c_str());
}

}  // namespace

std::expected<TransientRecord, std::error_code> TransientRecord::create(const std::filesystem::path& records,
                                                                        const std::filesystem::path& transient) {
    if (auto made = makePrivateFolders(records); !made) return std::unexpected(made.error());
    // A sweep may take a new note in the instant between its creation and our lock; we then
    // hold a removed note, see so, and make another.
    constexpr int attempts = 16;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::string name = (records / "save-XXXXXX").string();
        int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return std::unexpected(lastError());
        if (!lockNote(fd, LOCK_EX)) {
            auto error = lastError();
            ::close(fd);
            ::unlink(name.c_str());
            return std::unexpected(error);
        }
        if (!stillNamed(fd, name)) {
            ::close(fd);
            continue;
        }
        TransientRecord record(name, fd);
        if (auto written = record.rename(transient); !written) return std::unexpected(written.error());
        return record;
    }
    return std::unexpected(std::make_error_code(std::errc::resource_unavailable_try_again));
}

TransientRecord::TransientRecord(TransientRecord&& other) noexcept
    : note(std::move(other.note)), transient(std::move(other.transient)), lock(std::exchange(other.lock, -1)) {}

TransientRecord::~TransientRecord() {
    if (lock < 0) return;
    // Removed while still locked, so a sweep never reads it unlocked.
    ::unlink(note.c_str());
    ::close(lock);
}

std::expected<void, std::error_code> TransientRecord::rename(const std::filesystem::path& named) {
    transient = named;
    return write(named, 0, 0);
}

std::expected<void, std::error_code> TransientRecord::identify(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) < 0) return std::unexpected(lastError());
    return write(transient, info.st_dev, info.st_ino);
}

std::expected<void, std::error_code> TransientRecord::write(const std::filesystem::path& named, dev_t device,
                                                            ino_t inode) {
    std::string bytes = named.native();
    bytes += '\0';
    if (device != 0 || inode != 0)
        bytes += std::to_string(static_cast<unsigned long long>(device)) + ' ' +
                 std::to_string(static_cast<unsigned long long>(inode));
    if (::ftruncate(lock, 0) < 0 || ::lseek(lock, 0, SEEK_SET) < 0) return std::unexpected(lastError());
    if (auto written = writeAll(lock, bytes); !written) return written;
    // On disk before the file it names exists, or the crash this guards against loses it.
    if (::fsync(lock) < 0) return std::unexpected(lastError());
    return {};
}

void sweepTransients(const std::filesystem::path& records) {
    DIR* listing = ::opendir(records.c_str());
    if (!listing) return;
    std::vector<std::filesystem::path> notes;
    while (const dirent* entry = ::readdir(listing)) {
        std::string_view name = entry->d_name;
        if (name.starts_with("save-")) notes.push_back(records / entry->d_name);
    }
    ::closedir(listing);

    for (const auto& path : notes) {
        int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        // A note that a live save holds stays, and so does its file.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            static_cast<std::size_t>(info.st_size) <= noteLimit && lockNote(fd, LOCK_EX | LOCK_NB) &&
            stillNamed(fd, path)) {
            std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
            auto count = ::pread(fd, bytes.data(), bytes.size(), 0);
            if (count >= 0) {
                bytes.resize(static_cast<std::size_t>(count));
                removeLeftover(parse(bytes));
            }
            ::unlink(path.c_str());
        }
        ::close(fd);
    }
}

}  // namespace engine
