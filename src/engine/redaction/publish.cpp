#include "engine/redaction/publish.hpp"
#include "engine/private_files.hpp"
#include "engine/redaction/transient_record.hpp"

#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>

#include <fcntl.h>
#include <stdio.h>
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
    int release() { return std::exchange(fd, -1); }
    // Closes now, reporting the result; the destructor then has nothing to do.
    bool close() { return ::close(std::exchange(fd, -1)) == 0; }

private:
    int fd;
};

// A transient ".zara-deroru-" file beside a destination, noted in the data folder before it
// is created; its name is removed however publication ends, unless it was renamed into place.
class Transient {
public:
    static std::expected<Transient, std::filesystem::filesystem_error> create(
        const std::filesystem::path& folder, const std::filesystem::path& records) {
        auto name = randomName(folder);
        auto record = TransientRecord::create(records, name);
        if (!record) return failure("record", records, record.error());
        constexpr int attempts = 16;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0 && errno == EEXIST) {
                name = randomName(folder);
                if (auto noted = record->rename(name); !noted) return failure("record", records, noted.error());
                continue;
            }
            if (fd < 0) return failure("create", name);
            Transient transient(std::move(*record), name, fd);
            if (auto noted = transient.record.identify(fd); !noted) return failure("record", records, noted.error());
            return transient;
        }
        return failure("create", folder, std::make_error_code(std::errc::file_exists));
    }

    Transient(Transient&& other) noexcept
        : record(std::move(other.record)), path(std::move(other.path)), file(other.file.release()),
          placed(other.placed) {
        other.placed = true;
    }
    Transient& operator=(Transient&&) = delete;
    ~Transient() {
        if (!placed) ::unlink(path.c_str());
    }

    const std::string& name() const { return path; }
    File& output() { return file; }
    // Renamed into place: the name is the destination's now.
    void moved() { placed = true; }

private:
    Transient(TransientRecord record, std::string path, int fd)
        : record(std::move(record)), path(std::move(path)), file(fd) {}

    static std::string randomName(const std::filesystem::path& folder) {
        constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device random;
        std::string suffix;
        for (int i = 0; i < 6; ++i) suffix += letters[random() % (sizeof letters - 1)];
        return (folder / (".zara-deroru-" + suffix)).string();
    }

    TransientRecord record;  // outlives the file it names: declared first, destroyed last
    std::string path;
    File file;
    bool placed = false;
};

// Removes a destination that we created exclusively unless it was finished; only while
// the name still leads to our file, so nothing that replaced it meanwhile is touched.
struct RemoveUnfinished {
    const std::filesystem::path& path;
    struct stat ours {};
    bool finished = false;
    bool stillOurs() const {
        struct stat named {};
        return ::lstat(path.c_str(), &named) == 0 && ours.st_dev == named.st_dev && ours.st_ino == named.st_ino;
    }
    ~RemoveUnfinished() {
        if (!finished && stillOurs()) ::unlink(path.c_str());
    }
};

// errno values of a link() that the file system does not support.
bool linksUnsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// errno values of a rename that cannot promise not to replace.
bool noReplaceUnsupported(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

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

// Where renaming cannot refuse an existing destination: the name is first taken by an
// empty file of ours, created exclusively, and the finished transient renamed over that
// very file; it is removed again on any failure.
std::expected<void, std::filesystem::filesystem_error> renameOverReservation(
    const process::Context& context, Transient& transient, const std::filesystem::path& destination) {
    File reservation(::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!reservation.valid()) return failure("create", destination);
    RemoveUnfinished unfinished{destination};
    if (::fstat(reservation.get(), &unfinished.ours) < 0) {
        auto error = failure("stat", destination);
        ::unlink(destination.c_str());  // just created by us, and still empty
        return error;
    }
    if (!reservation.close()) return failure("close", destination);
    if (context.ended()) return failure("publish", destination, context.error());
    if (!unfinished.stillOurs()) return failure("publish", destination, std::make_error_code(std::errc::file_exists));
    if (::rename(transient.name().c_str(), destination.c_str()) < 0) return failure("rename", destination);
    transient.moved();
    unfinished.finished = true;
    return {};
}

// For file systems without hard links: the finished transient takes the destination's
// name only if nothing holds it.
std::expected<void, std::filesystem::filesystem_error> renameIntoPlace(
    const process::Context& context, Transient& transient, const std::filesystem::path& destination,
    RenameFunction renameWithoutReplacing) {
    if (context.ended()) return failure("publish", destination, context.error());
    while (renameWithoutReplacing(transient.name().c_str(), destination.c_str()) < 0) {
        if (errno == EINTR) continue;
        if (noReplaceUnsupported(errno)) return renameOverReservation(context, transient, destination);
        if (errno == EEXIST) return failure("rename", destination);
        return Failure(std::filesystem::filesystem_error(
            "rename", transient.name(), destination, std::error_code(errno, std::generic_category())));
    }
    transient.moved();
    return {};
}

bool containsNul(const std::filesystem::path& path) {
    return path.native().find('\0') != std::string::npos;
}

}  // namespace

int renameWithoutReplacing(const char* transient, const char* destination) {
    return ::renameat2(AT_FDCWD, transient, AT_FDCWD, destination, RENAME_NOREPLACE);
}

std::expected<void, std::filesystem::filesystem_error> publishFile(
    const process::Context& context, const std::filesystem::path& source,
    const std::filesystem::path& destination, const std::filesystem::path& records, PlacingCalls calls) {
    if (context.ended()) return failure("publish", destination, context.error());
    // The C library would silently cut such a path short at the NUL.
    if (containsNul(source) || containsNul(destination))
        return failure("publish", destination, std::make_error_code(std::errc::invalid_argument));

    File input(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!input.valid()) return failure("open", source);

    auto transient = Transient::create(destination.parent_path(), records);
    if (!transient) return std::unexpected(transient.error());
    const auto& name = transient->name();
    auto& output = transient->output();
    if (auto copied = copyAll(input.get(), output.get(), source, name); !copied) return copied;
    if (::fsync(output.get()) < 0) return failure("sync", name);
    if (!output.close()) return failure("close", name);
    if (context.ended()) return failure("publish", destination, context.error());

    while (calls.link(name.c_str(), destination.c_str()) < 0) {
        if (errno == EINTR) continue;
        if (linksUnsupported(errno)) return renameIntoPlace(context, *transient, destination, calls.renameWithoutReplacing);
        return Failure(std::filesystem::filesystem_error(
            "link", name, destination, std::error_code(errno, std::generic_category())));
    }
    return {};
}

}  // namespace engine
