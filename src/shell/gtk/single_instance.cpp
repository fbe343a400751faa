#include "shell/gtk/single_instance.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <fcntl.h>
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

std::filesystem::path instanceFolder() {
    std::error_code error;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        std::filesystem::path folder(runtime);
        if (folder.is_absolute() && std::filesystem::is_directory(folder, error)) return folder;
    }
    auto temporary = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : temporary;
}

std::expected<SingleInstance, std::string> SingleInstance::claim(const std::filesystem::path& folder,
                                                                 const std::string& id) {
    const auto lockPath = folder / (id + ".lock");
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return std::unexpected("cannot open " + lockPath.string() + ": " + std::strerror(errno));
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0 && errno != EWOULDBLOCK) {
        int saved = errno;
        ::close(fd);
        return std::unexpected("cannot lock " + lockPath.string() + ": " + std::strerror(saved));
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

void SingleInstance::handOver(const std::vector<std::string>& arguments) const {
    auto where = address(socket);
    if (!where) return;
    std::error_code error;
    auto folder = std::filesystem::current_path(error);
    const auto message = nlohmann::json{{"arguments", arguments}, {"workingDirectory", folder.string()}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);

    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&*where), sizeof(*where)) == 0)
        (void)::send(fd, message.data(), message.size(), MSG_NOSIGNAL);
    ::close(fd);
}

std::string SingleInstance::acceptHandOver() const {
    std::string received;
    int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return received;
    // Never waits: the main loop calls this, and a launch writes its message before it
    // closes, so what has not arrived yet is not waited for.
    char buffer[4096];
    for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) received.append(buffer, got);
    ::close(fd);
    return received;
}

}  // namespace shell::gtk
