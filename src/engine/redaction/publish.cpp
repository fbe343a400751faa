#include "engine/redaction/publish.hpp"
#include "engine/private_files.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

using Failure = std::unexpected<std::filesystem::filesystem_error>;

Failure failure(const char* operation, const std::filesystem::path& path,
                std::error_code code = {errno, std::generic_category()}) {
    return Failure(std::filesystem::filesystem_error(operation, path, code));
}

class File {
public:
    explicit File(int fd) : fd(fd) {}
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() {
        if (fd >= 0) ::close(fd);
    }
    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    // Closes now, reporting the result; the destructor then has nothing to do.
    bool close() { return ::close(std::exchange(fd, -1)) == 0; }

private:
    int fd;
};

// Removes the transient name however publication ends.
struct Unlink {
    std::string path;
    ~Unlink() { ::unlink(path.c_str()); }
};

// Removes a destination that we created exclusively unless it was finished; only while
// the name still leads to our file, so nothing that replaced it meanwhile is touched.
struct RemoveUnfinished {
    const std::filesystem::path& path;
    struct stat ours {};
    bool finished = false;
    ~RemoveUnfinished() {
        struct stat named {};
        if (!finished && ::lstat(path.c_str(), &named) == 0 && ours.st_dev == named.st_dev &&
            ours.st_ino == named.st_ino)
            ::unlink(path.c_str());
    }
};

// errno values of a link() that the file system does not support.
bool linksUnsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// Copies everything from `input`'s current position into `output`.
std::expected<void, std::filesystem::filesystem_error> copyAll(
    int input, int output, const std::filesystem::path& source, const std::filesystem::path& target) {
    char buffer[65536];
    while (true) {
        ssize_t count = ::read(input, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return failure("read", source);
        if (count == 0) return {};
        if (auto written = writeAll(output, {buffer, static_cast<std::size_t>(count)}); !written)
            return failure("write", target, written.error());
    }
}

// The destination created exclusively, written and synced: for file systems without hard
// links. A reader may see it grow, but it is complete once this returns, and removed on
// any failure.
std::expected<void, std::filesystem::filesystem_error> createInPlace(
    const process::Context& context, int input, const std::filesystem::path& source,
    const std::filesystem::path& destination) {
    if (::lseek(input, 0, SEEK_SET) < 0) return failure("seek", source);
    File output(::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!output.valid()) return failure("create", destination);
    RemoveUnfinished unfinished{destination};
    if (::fstat(output.get(), &unfinished.ours) < 0) {
        auto error = failure("stat", destination);
        ::unlink(destination.c_str());  // just created by us, and not yet written
        return error;
    }
    if (auto copied = copyAll(input, output.get(), source, destination); !copied) return copied;
    if (::fsync(output.get()) < 0) return failure("sync", destination);
    if (!output.close()) return failure("close", destination);
    if (context.ended()) return failure("publish", destination, context.error());
    unfinished.finished = true;
    return {};
}

bool containsNul(const std::filesystem::path& path) {
    return path.native().find('\0') != std::string::npos;
}

}  // namespace

std::expected<void, std::filesystem::filesystem_error> publishFile(
    const process::Context& context, const std::filesystem::path& source,
    const std::filesystem::path& destination, LinkFunction link) {
    if (context.ended()) return failure("publish", destination, context.error());
    // The C library would silently cut such a path short at the NUL.
    if (containsNul(source) || containsNul(destination))
        return failure("publish", destination, std::make_error_code(std::errc::invalid_argument));

    File input(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!input.valid()) return failure("open", source);

    std::string name = (destination.parent_path() / ".zara-deroru-XXXXXX").string();
    File output(::mkostemp(name.data(), O_CLOEXEC));
    if (!output.valid()) return failure("create", name);
    Unlink transient{name};

    if (auto copied = copyAll(input.get(), output.get(), source, name); !copied) return copied;
    if (::fsync(output.get()) < 0) return failure("sync", name);
    if (!output.close()) return failure("close", name);
    if (context.ended()) return failure("publish", destination, context.error());

    while (link(name.c_str(), destination.c_str()) < 0) {
        if (errno == EINTR) continue;
        if (linksUnsupported(errno)) return createInPlace(context, input.get(), source, destination);
        return Failure(std::filesystem::filesystem_error(
            "link", name, destination, std::error_code(errno, std::generic_category())));
    }
    return {};
}

}  // namespace engine
