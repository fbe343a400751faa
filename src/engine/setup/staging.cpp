/*
 * Holds files on disk between their check and their installation. put hands back a StagedFile that
 * deletes its file unless kept, and kept reads such a file again in a later run.
 */
#include "engine/setup/staging.hpp"

#include "engine/private_files.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

// An empty path marks a handle that was moved from or kept.
StagedFile::~StagedFile() {
    if (!path_.empty()) {
        ::unlink(path_.c_str());
    }
}

std::expected<Staging, std::error_code> Staging::open(std::filesystem::path folder) {
    if (auto made = makeFolderPrivate(folder); !made) {
        return std::unexpected(made.error());
    }
    return Staging(std::move(folder));
}

// rmdir refuses a folder with files in it, so kept files survive.
Staging::~Staging() {
    if (!folder.empty()) {
        ::rmdir(folder.c_str());
    }
}

std::optional<std::string> Staging::kept(std::string_view name, std::size_t limit) const {
    auto file = readRegularFile(path(name), limit);
    // Mode 0644 passes, 0664 does not.
    if (!file || file->owner != ::geteuid() || (file->mode & (S_IWGRP | S_IWOTH)) != 0) {
        return std::nullopt;
    }
    return std::move(file->bytes);
}

void Staging::remove(std::string_view name) const { ::unlink(path(name).c_str()); }

std::expected<StagedFile, std::error_code> Staging::put(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path target = path(name);
    if (::unlink(target.c_str()) != 0 && errno != ENOENT) {
        return std::unexpected(lastError());
    }
    // O_EXCL fails if anything has reappeared under the name since the unlink.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return std::unexpected(lastError());
    }
    // Created before writing, so a failed write removes the partial file.
    StagedFile file(target);
    auto written = writeAll(fd, bytes);
    if (::close(fd) != 0 && written && errno != EINTR) {
        written = std::unexpected(lastError());
    }
    if (!written) {
        return std::unexpected(written.error());
    }
    return file;
}

}  // namespace engine
