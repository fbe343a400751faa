/*
 * Copies a file into a temporary one beside the destination, syncs it and then hard-links it to
 * the final name. File and Unlink are scope guards, so an early return closes the descriptors and
 * removes the temporary name without code of its own. The context is checked at the start and once
 * more just before the link, not during the copy, so a cancelled run still finishes copying first.
 */
#include "engine/publish.hpp"
#include "engine/private_files.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

using Failure = std::unexpected<std::filesystem::filesystem_error>;

// The default code is evaluated at each call, so it carries errno as the failed operation left it;
// call this straight after that operation.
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
    // -1 when opening failed or after close(), which keeps the destructor from closing a
    // descriptor twice.
    int fd;
};

// Removes the transient name however publication ends.
struct Unlink {
    std::string path;
    ~Unlink() { ::unlink(path.c_str()); }
};

bool containsNul(const std::filesystem::path& path) {
    return path.native().find('\0') != std::string::npos;
}

}  // namespace

std::expected<void, std::filesystem::filesystem_error> publishFile(
    const process::Context& context, const std::filesystem::path& source,
    const std::filesystem::path& destination) {
    if (context.ended()) return failure("publish", destination, context.error());
    // The C library would silently cut such a path short at the NUL.
    if (containsNul(source) || containsNul(destination))
        return failure("publish", destination, std::make_error_code(std::errc::invalid_argument));

    File input(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!input.valid()) return failure("open", source);

    std::string name = (destination.parent_path() / ".zara-deroru-XXXXXX").string();
    File output(::mkostemp(name.data(), O_CLOEXEC));
    if (!output.valid()) return failure("create", name);
    // Declared only once the file exists, so a failed mkostemp unlinks nothing. After a successful
    // link this drops the extra name, and the data lives on under the destination.
    Unlink transient{name};

    char buffer[65536];
    while (true) {
        ssize_t count = ::read(input.get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return failure("read", source);
        if (count == 0) break;
        if (auto written = writeAll(output.get(), {buffer, static_cast<std::size_t>(count)}); !written)
            return failure("write", name, written.error());
    }
    // The sync comes before the link, so the destination's name is not given to bytes that have
    // yet to reach the disk.
    if (::fsync(output.get()) < 0) return failure("sync", name);
    if (!output.close()) return failure("close", name);
    if (context.ended()) return failure("publish", destination, context.error());

    // link fails with EEXIST when the name is taken, where rename would replace the file.
    while (::link(name.c_str(), destination.c_str()) < 0) {
        if (errno == EINTR) continue;
        return Failure(std::filesystem::filesystem_error(
            "link", name, destination, std::error_code(errno, std::generic_category())));
    }
    return {};
}

}  // namespace engine
