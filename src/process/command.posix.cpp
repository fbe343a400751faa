#include "process/command.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace process {

namespace {

using Clock = std::chrono::steady_clock;

// Without a pidfd (older kernels) the child's exit is noticed by polling this often.
constexpr std::chrono::milliseconds exitPollInterval{20};

std::error_code lastError() { return {errno, std::system_category()}; }

class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            reset();
            fd = std::exchange(other.fd, -1);
        }
        return *this;
    }
    ~Descriptor() { reset(); }
    void reset() noexcept {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int get() const { return fd; }
    int release() { return std::exchange(fd, -1); }

private:
    int fd = -1;
};

// A posix_spawn settings object, initialised on construction and destroyed with it.
template <class T, int (*init)(T*), int (*destroy)(T*)>
class SpawnSettings {
public:
    SpawnSettings() { init(&settings); }
    ~SpawnSettings() { destroy(&settings); }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;
    T* get() { return &settings; }

private:
    T settings;
};

using FileActions = SpawnSettings<posix_spawn_file_actions_t, posix_spawn_file_actions_init,
                                  posix_spawn_file_actions_destroy>;
using Attributes = SpawnSettings<posix_spawnattr_t, posix_spawnattr_init, posix_spawnattr_destroy>;

// True once the child has exited; it stays a zombie (not reaped) so that its process
// group id cannot be reused while we still signal the group.
bool hasExited(pid_t pid) {
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) < 0) {
        if (errno != EINTR) return true;  // nothing left to wait for
    }
    return info.si_pid == pid;
}

// Fails with no_child_process when the status is gone: with SIGCHLD ignored (a setting
// inherited from whoever started this program) the kernel reaps children itself, and an
// unknown status must not pass for success.
std::expected<int, std::error_code> reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return std::unexpected(lastError());
    }
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

// Waits until the child exits or `until` passes; true when it exited.
bool awaitExit(pid_t pid, int pidfd, Clock::time_point until) {
    while (!hasExited(pid)) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) return false;
        if (pidfd >= 0) {
            pollfd entry{pidfd, POLLIN, 0};
            ::poll(&entry, 1, static_cast<int>(left.count()));
        } else {
            ::poll(nullptr, 0, static_cast<int>(std::min(left, exitPollInterval).count()));
        }
    }
    return true;
}

}  // namespace

Command::Command(std::string program, std::vector<std::string> arguments, Context context)
    : program(std::move(program)), arguments(std::move(arguments)), context(std::move(context)) {}

Command::Command(Command&& other) noexcept
    : program(std::move(other.program)),
      arguments(std::move(other.arguments)),
      env(std::move(other.env)),
      context(other.context),
      streams{other.streams[0], other.streams[1], other.streams[2]},
      grace(other.grace),
      pid(std::exchange(other.pid, -1)),
      pidfd(std::exchange(other.pidfd, -1)),
      pipes{std::exchange(other.pipes[0], -1), std::exchange(other.pipes[1], -1)},
      captured{std::move(other.captured[0]), std::move(other.captured[1])} {}

Command& Command::operator=(Command&& other) noexcept {
    if (this != &other) {
        stop();
        program = std::move(other.program);
        arguments = std::move(other.arguments);
        env = std::move(other.env);
        context = other.context;
        std::copy(std::begin(other.streams), std::end(other.streams), std::begin(streams));
        grace = other.grace;
        pid = std::exchange(other.pid, -1);
        pidfd = std::exchange(other.pidfd, -1);
        pipes[0] = std::exchange(other.pipes[0], -1);
        pipes[1] = std::exchange(other.pipes[1], -1);
        captured[0] = std::move(other.captured[0]);
        captured[1] = std::move(other.captured[1]);
    }
    return *this;
}

Command::~Command() { stop(); }

Command& Command::environment(std::vector<std::string> entries) {
    env = std::move(entries);
    return *this;
}

Command& Command::standardInput(Stream stream) {
    streams[0] = stream;
    return *this;
}

Command& Command::standardOutput(Stream stream) {
    streams[1] = stream;
    return *this;
}

Command& Command::standardError(Stream stream) {
    streams[2] = stream;
    return *this;
}

Command& Command::gracePeriod(std::chrono::milliseconds value) {
    grace = value;
    return *this;
}

std::expected<void, std::error_code> Command::start() {
    if (pid >= 0) return std::unexpected(std::make_error_code(std::errc::device_or_resource_busy));
    if (context.ended()) return std::unexpected(context.error());
    // The C strings handed to the child would silently end at an embedded NUL.
    auto hasNul = [](const std::string& text) { return text.find('\0') != std::string::npos; };
    if (hasNul(program) || std::ranges::any_of(arguments, hasNul) ||
        (env && std::ranges::any_of(*env, hasNul)))
        return std::unexpected(std::make_error_code(std::errc::invalid_argument));
    captured[0].clear();
    captured[1].clear();

    Descriptor null(::open("/dev/null", O_RDWR | O_CLOEXEC));
    if (null.get() < 0) return std::unexpected(lastError());

    FileActions actions;
    Descriptor readEnds[2];
    Descriptor writeEnds[2];
    for (int fd = 0; fd < 3; ++fd) {
        int source = null.get();
        if (fd > 0 && streams[fd] == Stream::capture) {
            int ends[2];
            if (::pipe2(ends, O_CLOEXEC) < 0) return std::unexpected(lastError());
            readEnds[fd - 1] = Descriptor(ends[0]);
            writeEnds[fd - 1] = Descriptor(ends[1]);
            // Only our end: the child may expect blocking writes.
            if (::fcntl(ends[0], F_SETFL, O_NONBLOCK) < 0) return std::unexpected(lastError());
            source = ends[1];
        }
        posix_spawn_file_actions_adddup2(actions.get(), source, fd);
    }
    // Belt and braces for descriptors that some library opened without O_CLOEXEC.
    posix_spawn_file_actions_addclosefrom_np(actions.get(), 3);

    // Own process group, so one signal reaches everything the child starts; a clean signal
    // state, since the caller may block or ignore signals (SIGINT, SIGPIPE) for itself.
    Attributes attributes;
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setflags(attributes.get(),
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(attributes.get(), 0);
    posix_spawnattr_setsigmask(attributes.get(), &none);
    posix_spawnattr_setsigdefault(attributes.get(), &all);

    std::vector<char*> argv;
    argv.push_back(program.data());
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    if (env) {
        for (auto& entry : *env) envp.push_back(entry.data());
        envp.push_back(nullptr);
    }

    pid_t child = -1;
    auto spawn = program.find('/') == std::string::npos ? ::posix_spawnp : ::posix_spawn;
    int failed = spawn(&child, program.c_str(), actions.get(), attributes.get(), argv.data(),
                       env ? envp.data() : environ);
    if (failed != 0) return std::unexpected(std::error_code(failed, std::system_category()));

    pid = child;
    pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    pipes[0] = readEnds[0].release();
    pipes[1] = readEnds[1].release();
    return {};
}

std::expected<int, std::error_code> Command::wait() {
    if (pid < 0) return std::unexpected(std::make_error_code(std::errc::no_child_process));

    Descriptor wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (wake.get() < 0) {
        auto error = lastError();
        stop();
        return std::unexpected(error);
    }
    // Declared after `wake`, so it is unregistered before the descriptor closes.
    Context::Callback onEnd = context.onEnd([fd = wake.get()] {
        std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(fd, &one, sizeof one);
    });

    bool ended = false;  // the context ended while the child ran
    bool exited = false;
    constexpr auto noKill = Clock::time_point::max();
    Clock::time_point killAt = noKill;  // when a terminated group gets SIGKILL
    while (true) {
        if (!exited && hasExited(pid)) {
            // Whatever the child left running in its group goes with it; otherwise a
            // straggler holding a pipe open would keep us reading forever.
            ::kill(-pid, SIGKILL);
            exited = true;
        }
        if (exited && (ended || (pipes[0] < 0 && pipes[1] < 0))) break;

        std::vector<pollfd> entries;
        if (!ended) entries.push_back({wake.get(), POLLIN, 0});
        if (!exited && pidfd >= 0) entries.push_back({pidfd, POLLIN, 0});
        for (int fd : pipes)
            if (fd >= 0) entries.push_back({fd, POLLIN, 0});

        int timeout = -1;
        if (!exited && pidfd < 0) timeout = static_cast<int>(exitPollInterval.count());
        if (killAt != noKill) {
            auto left = std::chrono::ceil<std::chrono::milliseconds>(killAt - Clock::now());
            timeout = static_cast<int>(std::max<std::int64_t>(0, left.count()));
        }
        if (::poll(entries.data(), entries.size(), timeout) < 0 && errno != EINTR) {
            auto error = lastError();
            stop();
            return std::unexpected(error);
        }

        if (!ended && context.ended()) {
            ended = true;
            if (!exited) {
                ::kill(-pid, SIGTERM);
                killAt = Clock::now() + grace;
            }
        }
        if (killAt != noKill && Clock::now() >= killAt) {
            ::kill(-pid, SIGKILL);
            killAt = noKill;
        }
        for (int stream = 0; stream < 2; ++stream) {
            if (pipes[stream] < 0) continue;
            char buffer[16384];
            ssize_t count = ::read(pipes[stream], buffer, sizeof buffer);
            if (count > 0) {
                captured[stream].append(buffer, static_cast<std::size_t>(count));
            } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
                ::close(std::exchange(pipes[stream], -1));
            }
        }
    }

    auto status = reap(pid);
    pid = -1;
    closePipes();
    if (ended) return std::unexpected(context.error());
    return status;
}

std::expected<int, std::error_code> Command::run() {
    if (auto started = start(); !started) return std::unexpected(started.error());
    return wait();
}

void Command::stop() noexcept {
    if (pid >= 0) {
        ::kill(-pid, SIGTERM);
        if (!awaitExit(pid, pidfd, Clock::now() + grace)) ::kill(-pid, SIGKILL);
        ::kill(-pid, SIGKILL);  // stragglers of a leader that did exit
        reap(pid);
        pid = -1;
    }
    closePipes();
}

void Command::closePipes() noexcept {
    for (int* fd : {&pipes[0], &pipes[1], &pidfd}) {
        if (*fd >= 0) ::close(std::exchange(*fd, -1));
    }
}

}  // namespace process
