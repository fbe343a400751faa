#include "shell/gtk/single_instance.hpp"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace shell::gtk {

namespace {

// The address of `path`, if it fits.
std::optional<sockaddr_un> address(const std::filesystem::path& path) {
    sockaddr_un result{};
    result.sun_family = AF_UNIX;
    const auto& text = path.native();
    if (text.size() >= sizeof(result.sun_path)) return std::nullopt;
    std::memcpy(result.sun_path, text.c_str(), text.size() + 1);
    return result;
}

// "<doing> <path>: <reason>", the reason read from errno before anything can change it.
std::string failed(const char* doing, const std::filesystem::path& path) {
    const int code = errno;
    return std::string(doing) + " " + path.string() + ": " + std::strerror(code);
}

// A descriptor closed however the function that opened it ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int get() const { return fd; }

private:
    int fd;
};

// Checked without following a final link: a link could be swapped for anything later.
std::expected<void, std::string> privateFolder(const std::filesystem::path& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return std::unexpected(failed("cannot examine", folder));
    if (S_ISLNK(info.st_mode)) return std::unexpected(folder.string() + " is a link");
    if (!S_ISDIR(info.st_mode)) return std::unexpected(folder.string() + " is not a folder");
    if (info.st_uid != ::geteuid()) return std::unexpected(folder.string() + " belongs to another user");
    if ((info.st_mode & 0777) != 0700) return std::unexpected(folder.string() + " is open to other users");
    return {};
}

int listenOn(const std::filesystem::path& path) {
    auto where = address(path);
    if (!where) return -1;
    // Whoever made the old socket held the lock we hold now, so it is stale.
    ::unlink(path.c_str());
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*where), sizeof(*where)) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    ::chmod(path.c_str(), 0600);
    return fd;
}

}  // namespace

std::expected<std::filesystem::path, std::string> instanceFolder(const char* runtime,
                                                                 const std::filesystem::path& temporary,
                                                                 const std::string& name) {
    if (runtime) {
        std::filesystem::path folder(runtime);
        if (folder.is_absolute() && privateFolder(folder)) return folder;
    }
    // The temporary folder is shared: a folder of our own in it is made at most once and
    // checked every time, since another user may have made it first.
    auto folder = temporary / (name + "-" + std::to_string(::geteuid()));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::unexpected(failed("cannot make", folder));
    if (auto checked = privateFolder(folder); !checked) return std::unexpected(checked.error());
    return folder;
}

std::expected<std::filesystem::path, std::string> instanceFolder(const std::string& name) {
    std::error_code error;
    auto temporary = std::filesystem::temp_directory_path(error);
    return instanceFolder(std::getenv("XDG_RUNTIME_DIR"), error ? std::filesystem::path("/tmp") : temporary, name);
}

std::expected<SingleInstance, std::string> SingleInstance::claim(const std::filesystem::path& folder,
                                                                 const std::string& id) {
    const auto lockPath = folder / (id + ".lock");
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return std::unexpected(failed("cannot open", lockPath));
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0 && errno != EWOULDBLOCK) {
        auto problem = failed("cannot lock", lockPath);
        ::close(fd);
        return std::unexpected(problem);
    }
    const auto socketPath = folder / (id + ".sock");
    const bool held = locked == 0;
    return SingleInstance(fd, held, held ? listenOn(socketPath) : -1, socketPath);
}

SingleInstance::SingleInstance(int lockFd, bool held, int listener, std::filesystem::path socket)
    : lockFd(lockFd), held(held), listener(listener), socket(std::move(socket)) {}

SingleInstance::SingleInstance(SingleInstance&& other) noexcept
    : lockFd(std::exchange(other.lockFd, -1)),
      held(std::exchange(other.held, false)),
      listener(std::exchange(other.listener, -1)),
      socket(std::move(other.socket)) {}

SingleInstance::~SingleInstance() {
    if (listener >= 0) {
        ::close(listener);
        ::unlink(socket.c_str());
    }
    // Closing the file releases the lock; the file itself stays.
    if (lockFd >= 0) ::close(lockFd);
}

std::expected<void, std::string> SingleInstance::handOver(const std::vector<std::string>& arguments) const {
    auto where = address(socket);
    if (!where) return std::unexpected(socket.string() + " is too long for a socket");
    std::error_code error;
    auto folder = std::filesystem::current_path(error);
    const auto message = nlohmann::json{{"arguments", arguments}, {"workingDirectory", folder.string()}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);

    Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0) return std::unexpected(failed("cannot make a socket for", socket));
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&*where), sizeof(*where)) != 0)
        return std::unexpected(failed("cannot reach the running instance at", socket));
    // The arguments name the user's documents: they go to no one but this user.
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::geteuid())
        return std::unexpected("the instance listening at " + socket.string() + " is not this user's");
    for (std::string_view rest = message; !rest.empty();) {
        ssize_t sent = ::send(fd.get(), rest.data(), rest.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0) return std::unexpected(failed("cannot hand over to the running instance at", socket));
        rest.remove_prefix(sent);
    }
    return {};
}

std::string SingleInstance::acceptHandOver() const {
    std::string received;
    Descriptor fd(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (fd.get() < 0) return received;
    // A launch connects, checks who listens and only then writes. Closing before its message
    // has arrived would leave it writing to a closed socket, so the main loop waits for the
    // message, briefly: only this user's launches can connect here.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    char buffer[4096];
    for (;;) {
        ssize_t got = ::recv(fd.get(), buffer, sizeof buffer, 0);
        if (got > 0) {
            received.append(buffer, got);
            continue;
        }
        if (got == 0 || (errno != EAGAIN && errno != EINTR)) break;
        auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd waiting{fd.get(), POLLIN, 0};
        if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) == 0) break;
    }
    return received;
}

Launch launch(const std::expected<std::filesystem::path, std::string>& folder, const std::string& id,
              const std::vector<std::string>& arguments) {
    if (!folder) return {.problem = folder.error()};
    auto claimed = SingleInstance::claim(*folder, id);
    if (!claimed) return {.problem = claimed.error()};
    if (claimed->first()) return {.instance = std::move(*claimed)};
    if (auto handed = claimed->handOver(arguments); !handed) return {.problem = handed.error()};
    return {.handedOver = true};
}

}  // namespace shell::gtk
