#include "engine/setup/download.hpp"

#include "engine/manager.hpp"
#include "engine/private_files.hpp"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr char releasePath[] = "/astral-sh/uv/releases/download/0.13.1/";

std::string randomSuffix() {
    static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
    std::string suffix(12, ' ');
    for (char& c : suffix) {
        c = alphabet[pick(device)];
    }
    return suffix;
}

// The transient file beside the installed tool. Its name is removed on every way out
// unless the rename has moved it into place.
class TransientFile {
public:
    static Outcome<TransientFile> create(const std::filesystem::path& folder) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::filesystem::path path = folder / (".uv-" + randomSuffix());
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) {
                return TransientFile(std::move(path), fd);
            }
            if (errno != EEXIST) {
                return std::unexpected(lastError().message());
            }
        }
        return std::unexpected(std::make_error_code(std::errc::file_exists).message());
    }

    TransientFile(TransientFile&& other) noexcept
        : path(std::move(other.path)), fd(std::exchange(other.fd, -1)), named(std::exchange(other.named, false)) {}
    TransientFile& operator=(TransientFile&&) = delete;
    ~TransientFile() {
        if (fd >= 0) {
            ::close(fd);
        }
        if (named) {
            ::unlink(path.c_str());
        }
    }

    Outcome<void> write(std::string_view bytes) {
        if (auto written = writeAll(fd, bytes); !written) {
            return std::unexpected(written.error().message());
        }
        return {};
    }

    Outcome<void> makeExecutable() {
        if (::fchmod(fd, 0700) != 0) {
            return std::unexpected(lastError().message());
        }
        return {};
    }

    Outcome<void> close() {
        const int result = ::close(std::exchange(fd, -1));
        if (result != 0 && errno != EINTR) {
            return std::unexpected(lastError().message());
        }
        return {};
    }

    Outcome<void> renameTo(const std::filesystem::path& target) {
        if (::rename(path.c_str(), target.c_str()) != 0) {
            return std::unexpected(lastError().message());
        }
        named = false;
        return {};
    }

private:
    TransientFile(std::filesystem::path path, int fd) : path(std::move(path)), fd(fd) {}

    std::filesystem::path path;
    int fd = -1;
    bool named = true;
};

}  // namespace

Outcome<void> Manager::installUV(const process::Context& context, const ByteReport& report) {
    const std::filesystem::path target = uv();
    // Any regular file counts as installed, through a symbolic link too; a damaged tool
    // is replaced only after the user deletes it.
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        return {};
    }
    if (!codeHost.uv) {
        return std::unexpected("This platform is not supported yet.");
    }
    auto archive = fetch(context, codeHost.origin + releasePath + codeHost.uv->Name, downloadLimit, report);
    if (!archive) {
        return std::unexpected(archive.error());
    }
    if (!verified(*archive, codeHost.uv->SHA256)) {
        return std::unexpected("Download verification failed. Retry setup.");
    }
    // The member is looked up by the installed file's name, "uv", as the Unix releases
    // hold it. The Windows zip releases hold uv.exe at their top instead; no Windows build
    // is made, so that name is never needed here.
    auto program = executable(*archive, codeHost.zip, target.filename().string());
    if (!program) {
        return std::unexpected(program.error());
    }

    const std::filesystem::path folder = target.parent_path();
    if (auto made = makePrivateFolders(folder); !made) {
        return std::unexpected(made.error().message());
    }
    auto transient = TransientFile::create(folder);
    if (!transient) {
        return std::unexpected(transient.error());
    }
    if (auto written = transient->write(*program); !written) {
        return written;
    }
    if (auto changed = transient->makeExecutable(); !changed) {
        return changed;
    }
    if (auto closed = transient->close(); !closed) {
        return closed;
    }
    return transient->renameTo(target);
}

}  // namespace engine
