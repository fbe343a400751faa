#pragma once

#include <chrono>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>
#include <sys/types.h>

#include "process/context.hpp"

namespace process {

// Where the child's standard output or error goes.
enum class Stream {
    null,     // the null device
    capture,  // a pipe; the data is collected whole while waiting
};

// One child process: a program with an argument list (never a shell), an environment and
// a context. The child runs in a process group of its own; when the context ends (cancel
// or deadline) the whole group is sent SIGTERM and, after a short grace period, SIGKILL,
// and waiting reports the context's error. A Command that is destroyed with its child
// still running stops it the same way and reaps it, so no zombie is left behind. A child
// is killed when the thread that started it ends, so start() and wait() belong on one
// thread; this is what kills it even when this process dies by SIGKILL.
class Command {
public:
    // `program` is a path, or a bare name looked up in PATH. argv[0] is the program.
    Command(std::string program, std::vector<std::string> arguments, Context context);
    Command(Command&& other) noexcept;
    Command& operator=(Command&& other) noexcept;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    ~Command();

    // "KEY=VALUE" entries replacing the inherited environment.
    Command& environment(std::vector<std::string> entries);
    // The child reads `data` on its standard input, then its end. Without it (the default)
    // the child reads the null device.
    Command& standardInput(std::string data);
    // The child's standard input stays open for the whole run, for the caller to write to
    // at any time through takeInput(); it ends when the caller closes that descriptor.
    Command& conversation();
    // Both default to the null device.
    Command& standardOutput(Stream stream);
    // Captured standard output goes to `sink` chunk by chunk as wait() reads it, on the
    // waiting thread, instead of being collected.
    Command& onOutput(std::function<void(std::string_view)> sink);
    Command& standardError(Stream stream);
    // How long a terminated group may take to exit before it is killed.
    Command& gracePeriod(std::chrono::milliseconds grace);

    // Starts the child. Fails with the context's error if it has ended already, or with
    // the error of the spawn (e.g. no_such_file_or_directory for a missing program).
    std::expected<void, std::error_code> start();
    // Feeds the standard input and collects captured output until the child exits, then
    // reaps it; input the child leaves unread is dropped. Returns the exit
    // status, or 128 + the signal number for a child ended by a signal; fails with the
    // context's error when the context ended before the child did, and with
    // no_child_process when the exit status could not be collected.
    std::expected<int, std::error_code> wait();
    // start() then wait().
    std::expected<int, std::error_code> run();

    // After start() with conversation(): our end of the child's standard input, which the
    // caller now owns (a socket: writing to it after the child has gone raises no SIGPIPE
    // with MSG_NOSIGNAL); -1 otherwise.
    int takeInput();

    const std::string& output() const { return captured[0]; }
    const std::string& errorOutput() const { return captured[1]; }

private:
    void stop() noexcept;
    void feedInput() noexcept;
    void closePipes() noexcept;

    std::string program;
    std::vector<std::string> arguments;
    std::optional<std::vector<std::string>> env;
    Context context;
    std::optional<std::string> input;
    bool conversing = false;
    std::function<void(std::string_view)> outputSink;
    int conversationInput = -1;  // our end of the child's input until the caller takes it
    Stream streams[2] = {Stream::null, Stream::null};  // standard output and error
    std::chrono::milliseconds grace{2000};

    pid_t pid = -1;
    int pidfd = -1;
    int pipes[2] = {-1, -1};  // read ends of captured stdout and stderr
    int feed = -1;            // our end of the child's standard input while input is left
    std::size_t fed = 0;      // bytes of input sent
    std::string captured[2];
};

}  // namespace process
