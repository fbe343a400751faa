#include "process/command.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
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

// Moves a new descriptor out of 0-2, which the child overwrites with its standard streams.
int aboveStandard(int fd) {
    if (fd < 0 || fd > 2) return fd;
    int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::close(fd);
    return moved;
}

// Where exec looks for `program`: the path itself when it names one, else each folder of
// our PATH in turn (an empty entry is the current folder), as execvp would.
std::vector<std::string> executableCandidates(const std::string& program) {
    if (program.find('/') != std::string::npos) return {program};
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/bin:/usr/bin";
    std::vector<std::string> candidates;
    while (true) {
        auto colon = folders.find(':');
        auto folder = folders.substr(0, colon);
        candidates.push_back((folder.empty() ? std::string(".") : std::string(folder)) + "/" + program);
        if (colon == std::string_view::npos) break;
        folders.remove_prefix(colon + 1);
    }
    return candidates;
}

// The child's side of start(): system calls only, no allocation.
[[noreturn]] void execChild(pid_t parent, const int sources[3], int report,
                            const std::vector<char*>& paths, char* const argv[], char* const envp[]) {
    // The child goes with us however we end, SIGKILL included, so no engine outlives a
    // killed front end. SIGKILL, because no one is left to read an orderly answer. A parent
    // that ended before the request took effect is caught by the check that follows it.
    // (The signal follows the thread that forked; it waits in start() until the exec.)
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) < 0 || ::getppid() != parent) ::_exit(127);
    // Own process group, so one signal reaches everything the child starts.
    ::setpgid(0, 0);
    // A clean signal state: the caller may ignore signals (SIGINT, SIGPIPE) for itself, and
    // its handlers must not run here once the mask is cleared.
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &defaults, nullptr);
    int error = 0;
    for (int fd = 0; fd < 3 && error == 0; ++fd)
        if (::dup2(sources[fd], fd) < 0) error = errno;
    if (error == 0) {
        // Descriptors that some library opened without O_CLOEXEC stay with us.
        if (report > 3) ::close_range(3, static_cast<unsigned>(report) - 1, 0);
        ::close_range(static_cast<unsigned>(report) + 1, ~0U, 0);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        error = ENOENT;
        for (char* path : paths) {
            ::execve(path, argv, envp);
            if (errno == EACCES) {
                error = EACCES;
            } else if (errno != ENOENT && errno != ENOTDIR) {
                error = errno;
                break;
            }
        }
    }
    [[maybe_unused]] auto written = ::write(report, &error, sizeof error);
    ::_exit(127);
}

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
      input(std::move(other.input)),
      conversing(other.conversing),
      outputSink(std::move(other.outputSink)),
      conversationInput(std::exchange(other.conversationInput, -1)),
      streams{other.streams[0], other.streams[1]},
      grace(other.grace),
      pid(std::exchange(other.pid, -1)),
      pidfd(std::exchange(other.pidfd, -1)),
      pipes{std::exchange(other.pipes[0], -1), std::exchange(other.pipes[1], -1)},
      feed(std::exchange(other.feed, -1)),
      fed(other.fed),
      captured{std::move(other.captured[0]), std::move(other.captured[1])} {}

Command& Command::operator=(Command&& other) noexcept {
    if (this != &other) {
        stop();
        program = std::move(other.program);
        arguments = std::move(other.arguments);
        env = std::move(other.env);
        context = other.context;
        input = std::move(other.input);
        conversing = other.conversing;
        outputSink = std::move(other.outputSink);
        if (conversationInput >= 0) ::close(conversationInput);
        conversationInput = std::exchange(other.conversationInput, -1);
        std::copy(std::begin(other.streams), std::end(other.streams), std::begin(streams));
        grace = other.grace;
        pid = std::exchange(other.pid, -1);
        pidfd = std::exchange(other.pidfd, -1);
        pipes[0] = std::exchange(other.pipes[0], -1);
        pipes[1] = std::exchange(other.pipes[1], -1);
        feed = std::exchange(other.feed, -1);
        fed = other.fed;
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

Command& Command::standardInput(std::string data) {
    input = std::move(data);
    return *this;
}

Command& Command::conversation() {
    conversing = true;
    return *this;
}

Command& Command::onOutput(std::function<void(std::string_view)> sink) {
    outputSink = std::move(sink);
    return *this;
}

int Command::takeInput() { return std::exchange(conversationInput, -1); }

Command& Command::standardOutput(Stream stream) {
    streams[0] = stream;
    return *this;
}

Command& Command::standardError(Stream stream) {
    streams[1] = stream;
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

    // Everything the child needs is prepared here: between fork and exec it may only make
    // system calls (another thread may hold the allocator's lock at the fork).
    Descriptor null(aboveStandard(::open("/dev/null", O_RDWR | O_CLOEXEC)));
    if (null.get() < 0) return std::unexpected(lastError());
    Descriptor readEnds[2];
    Descriptor writeEnds[2];
    int sources[3] = {null.get(), null.get(), null.get()};
    for (int stream = 0; stream < 2; ++stream) {
        if (streams[stream] != Stream::capture) continue;
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) < 0) return std::unexpected(lastError());
        readEnds[stream] = Descriptor(ends[0]);
        writeEnds[stream] = Descriptor(aboveStandard(ends[1]));
        if (writeEnds[stream].get() < 0) return std::unexpected(lastError());
        // Only our end: the child may expect blocking writes.
        if (::fcntl(ends[0], F_SETFL, O_NONBLOCK) < 0) return std::unexpected(lastError());
        sources[stream + 1] = writeEnds[stream].get();
    }
    // A socket rather than a pipe: sending to it raises no SIGPIPE in this process when
    // the child has gone without reading. One way only, like a pipe.
    Descriptor feedEnd;
    Descriptor childInput;
    if (input || conversing) {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) < 0) return std::unexpected(lastError());
        feedEnd = Descriptor(ends[0]);
        childInput = Descriptor(aboveStandard(ends[1]));
        if (childInput.get() < 0 || ::shutdown(feedEnd.get(), SHUT_RD) < 0) return std::unexpected(lastError());
        sources[0] = childInput.get();
    }
    int report[2];  // the child writes its exec error here; closes unwritten on success
    if (::pipe2(report, O_CLOEXEC) < 0) return std::unexpected(lastError());
    Descriptor reportRead(report[0]);
    Descriptor reportWrite(aboveStandard(report[1]));
    if (reportWrite.get() < 0) return std::unexpected(lastError());

    std::vector<std::string> candidates = executableCandidates(program);
    std::vector<char*> paths;
    for (auto& candidate : candidates) paths.push_back(candidate.data());
    std::vector<char*> argv;
    argv.push_back(program.data());
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    if (env) {
        for (auto& entry : *env) envp.push_back(entry.data());
        envp.push_back(nullptr);
    }
    char** childEnvironment = env ? envp.data() : environ;

    // No handler of ours may run in the child before exec; the child clears the mask once
    // every disposition is back to its default.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t parent = ::getpid();
    pid_t child = ::fork();
    if (child == 0) {
        execChild(parent, sources, reportWrite.get(), paths, argv.data(), childEnvironment);
    }
    int forkError = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (child < 0) return std::unexpected(std::error_code(forkError, std::generic_category()));
    reportWrite.reset();

    int execError = 0;
    ssize_t count;
    while ((count = ::read(reportRead.get(), &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    if (count == sizeof execError) {
        reap(child);
        return std::unexpected(std::error_code(execError, std::generic_category()));
    }

    pid = child;
    pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    pipes[0] = readEnds[0].release();
    pipes[1] = readEnds[1].release();
    if (conversing) {
        if (conversationInput >= 0) ::close(conversationInput);
        conversationInput = feedEnd.release();
    }
    feed = feedEnd.release();
    fed = 0;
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
        if (feed >= 0) entries.push_back({feed, POLLOUT, 0});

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
        if (feed >= 0) feedInput();
        for (int stream = 0; stream < 2; ++stream) {
            if (pipes[stream] < 0) continue;
            char buffer[16384];
            ssize_t count = ::read(pipes[stream], buffer, sizeof buffer);
            if (count > 0 && stream == 0 && outputSink) {
                outputSink(std::string_view(buffer, static_cast<std::size_t>(count)));
            } else if (count > 0) {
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

// Sends what the child can take now; our end closes once all is sent, which the child
// reads as the end of its input, or once the child can take no more.
void Command::feedInput() noexcept {
    while (fed < input->size()) {
        ssize_t sent = ::send(feed, input->data() + fed, input->size() - fed, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (sent < 0) break;
        fed += static_cast<std::size_t>(sent);
    }
    ::close(std::exchange(feed, -1));
}

void Command::closePipes() noexcept {
    for (int* fd : {&pipes[0], &pipes[1], &feed, &pidfd, &conversationInput}) {
        if (*fd >= 0) ::close(std::exchange(*fd, -1));
    }
}

}  // namespace process
