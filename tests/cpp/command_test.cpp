/*
 * Runs real child processes through Command and checks what comes back: exit status, captured
 * output, fed input, environment, descriptors, and how a child ends on cancel, deadline or
 * destruction. Most tests build their command with shell(), then call run(), or start() followed
 * by wait() when another thread has to act in between, and read output() afterwards. The result
 * holds either the child's status or an error code. noChildLeft() looks at the whole test process,
 * so a child left unreaped by one test would also fail later ones. Several scripts read /proc,
 * which ties the tests to Linux.
 */
#include "process/command.hpp"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine_fixture.hpp"

using namespace std::chrono_literals;
using process::Command;
using process::Context;
using process::Stream;
using testing_support::appears;
using testing_support::gone;

namespace {

// Captures both streams, because a stream that isn't captured goes to the null device and a
// script's messages would be lost.
Command shell(const std::string& script, Context context = {}) {
    Command command("/bin/sh", {"-c", script}, std::move(context));
    command.standardOutput(Stream::capture).standardError(Stream::capture);
    return command;
}

// With WNOHANG, waitpid gives 0 while a child still runs and a pid for a zombie it has just
// reaped. Only -1 with ECHILD means that no child exists at all, so both a running and an unreaped
// child make this false.
bool noChildLeft() { return ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }

}  // namespace

struct ExitCase {
    const char* script;
    int status;
};

class CommandExitTest : public testing::TestWithParam<ExitCase> {};

TEST_P(CommandExitTest, ReportsTheExitStatus) {
    auto command = shell(GetParam().script);
    auto status = command.run();
    ASSERT_TRUE(status) << status.error().message();
    EXPECT_EQ(*status, GetParam().status);
    EXPECT_TRUE(noChildLeft());
}

// In the last case the shell kills itself, and death by a signal is reported as 128 plus the
// signal number: 128 + 9 = 137 for SIGKILL.
INSTANTIATE_TEST_SUITE_P(CommandTest, CommandExitTest,
                         testing::Values(ExitCase{"exit 0", 0}, ExitCase{"exit 3", 3},
                                         ExitCase{"kill -KILL $$", 128 + SIGKILL}));

TEST(CommandTest, LostExitStatusIsAFailure) {
    // A program started with SIGCHLD ignored keeps it ignored; the kernel then reaps its
    // children itself and their status is gone.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGCHLD, &ignore, &previous);
    // The old SIGCHLD action is put back before the first assertion, since a failing ASSERT
    // returns at once and would leave the signal ignored for the tests that follow.
    auto status = shell("exit 3").run();
    ::sigaction(SIGCHLD, &previous, nullptr);
    // The message is evaluated only when the assertion fails, which is when a status exists to
    // dereference.
    ASSERT_FALSE(status) << "status " << *status;
    EXPECT_EQ(status.error(), std::errc::no_child_process);
}

TEST(CommandTest, CapturesStandardOutputAndErrorApart) {
    auto command = shell("printf out; printf err >&2; printf more");
    // An exit status is never negative, so value_or(-1) turns a failed run into a value that
    // cannot pass for one.
    ASSERT_EQ(command.run().value_or(-1), 0);
    EXPECT_EQ(command.output(), "outmore");
    EXPECT_EQ(command.errorOutput(), "err");
}

TEST(CommandTest, CapturesMoreThanAPipeHolds) {
    // The child writes a million bytes to one pipe before it touches the other, and a pipe usually
    // holds 64 KiB. Both must be drained while the child runs: waiting for its exit first would
    // block the two sides on each other.
    auto command = shell("head -c 1000000 /dev/zero; head -c 300000 /dev/zero >&2");
    ASSERT_EQ(command.run().value_or(-1), 0);
    EXPECT_EQ(command.output().size(), 1000000u);
    EXPECT_EQ(command.errorOutput().size(), 300000u);
}

TEST(CommandTest, UncapturedStreamsGoToTheNullDevice) {
    // $$ stays the pid of the outer shell inside $(...), so readlink shows the descriptors Command
    // set up and not those of the substitution, whose output is a pipe. The answer goes to
    // standard error, the one stream captured here.
    Command command("/bin/sh", {"-c", "fds=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2); echo \"$fds\" >&2"}, {});
    command.standardError(Stream::capture);
    ASSERT_EQ(command.run().value_or(-1), 0);
    EXPECT_EQ(command.output(), "");
    EXPECT_TRUE(command.errorOutput().starts_with("/dev/null\n/dev/null\npipe:")) << command.errorOutput();

    // Standard input reads nothing.
    auto reader = shell("cat; echo end");
    ASSERT_EQ(reader.run().value_or(-1), 0);
    EXPECT_EQ(reader.output(), "end\n");
}

struct InputCase {
    const char* script;
    std::string input;
    std::string output;
};

class CommandInputTest : public testing::TestWithParam<InputCase> {};

TEST_P(CommandInputTest, ChildReadsItsInputThenItsEnd) {
    auto command = shell(GetParam().script);
    command.standardInput(GetParam().input);
    auto status = command.run();
    ASSERT_TRUE(status) << status.error().message();
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(command.output(), GetParam().output);
    EXPECT_EQ(command.errorOutput(), "");
    EXPECT_TRUE(noChildLeft());
}

// 1 << 20 is 1048576 bytes. For the plain cat case, writing all input before reading any output
// would deadlock: cat stops reading once its own output is full.
const std::string megabyte(1 << 20, 'x');

// In the last two cases the child exits with input still unsent. The test expects status 0 there
// too, so a write that fails because the reader has gone must not count as a failed run.
INSTANTIATE_TEST_SUITE_P(
    CommandTest, CommandInputTest,
    testing::Values(InputCase{"cat; echo end", "one\ntwo\n", "one\ntwo\nend\n"},
                    InputCase{"cat; echo end", "", "end\n"},
                    // More than a socket holds, echoed while it is fed.
                    InputCase{"cat", megabyte, megabyte},
                    // A child may leave its input unread, or read part of it, and exit.
                    InputCase{"exit 0", megabyte, ""},
                    InputCase{"read -r line; echo \"$line\"", "first\n" + megabyte, "first\n"}));

TEST(CommandTest, PassesArgumentsWithoutAShell) {
    // printf repeats its format for each argument, so the brackets show where one argument ends:
    // four arguments give four pairs, the empty one included. A shell would have expanded $HOME
    // and *.
    Command command("printf", {"[%s]", "a b", "$HOME", "*", ""}, {});
    command.standardOutput(Stream::capture);
    ASSERT_EQ(command.run().value_or(-1), 0);
    EXPECT_EQ(command.output(), "[a b][$HOME][*][]");
}

TEST(CommandTest, InheritsTheEnvironmentUnlessOneIsGiven) {
    ::setenv("DEZA_COMMAND_TEST", "inherited", 1);
    auto inherited = shell("printf %s \"$DEZA_COMMAND_TEST\"");
    ASSERT_EQ(inherited.run().value_or(-1), 0);
    EXPECT_EQ(inherited.output(), "inherited");

    auto given = shell("printf '%s|%s' \"$DEZA_COMMAND_TEST\" \"$GREETING\"");
    // The given list replaces the inherited environment instead of adding to it, so the first
    // variable prints as nothing before the bar. The value with a space stays one entry.
    given.environment({"GREETING=hello there"});
    ASSERT_EQ(given.run().value_or(-1), 0);
    EXPECT_EQ(given.output(), "|hello there");
    ::unsetenv("DEZA_COMMAND_TEST");
}

TEST(CommandTest, ChildGetsOnlyTheThreeStandardDescriptors) {
    int leaky = ::open("/dev/null", O_RDONLY);  // deliberately without O_CLOEXEC
    ASSERT_GE(leaky, 0);
    // Lists the shell's descriptors through $$, not those of ls, which holds one more open for the
    // folder it reads.
    auto command = shell("ls /proc/$$/fd");
    auto status = command.run();
    ::close(leaky);
    ASSERT_EQ(status.value_or(-1), 0);
    EXPECT_EQ(command.output(), "0\n1\n2\n");
}

TEST(CommandTest, ChildStartsWithACleanSignalMaskInItsOwnProcessGroup) {
    // A signal mask survives both fork and exec, so SIGTERM blocked here would stay blocked in the
    // child unless Command resets the mask before the program starts.
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    ::pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    // grep looks at itself: the shell blocks signals while it waits for a child.
    auto command = shell("cut -d' ' -f5 /proc/$$/stat; echo $$; exec grep SigBlk /proc/self/status");
    auto status = command.run();
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ASSERT_EQ(status.value_or(-1), 0);
    std::istringstream lines(command.output());
    std::string mask, group, pid;
    // The fifth field of /proc/PID/stat is the process group. mask is read twice on purpose: first
    // the label "SigBlk:", then the hexadecimal digits that replace it.
    lines >> group >> pid >> mask >> mask;
    EXPECT_EQ(mask, "0000000000000000");
    // A group number equal to the pid means that the child leads its own group, which lets a
    // signal reach its descendants without hitting the test.
    EXPECT_EQ(group, pid);
}

TEST(CommandTest, MissingProgramFailsToStart) {
    // A failed exec must come back as an error, not as an exit status such as the 127 a shell
    // would report.
    Command command("/nonexistent/program", {}, {});
    auto status = command.run();
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), std::errc::no_such_file_or_directory);
}

TEST(CommandTest, ArgumentWithANulIsRefused) {
    // The length is needed because a plain literal would end at the NUL. Program arguments are
    // NUL-terminated too, so the child could only have seen "a".
    Command command("/bin/true", {std::string("a\0b", 3)}, {});
    auto status = command.run();
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), std::errc::invalid_argument);
}

TEST(CommandTest, EndedContextStartsNothing) {
    Context context;
    context.cancel();
    testing_support::ScratchFolder scratch;
    // The script creates this file, so its absence shows that nothing ran, beyond what the error
    // code says.
    auto marker = scratch.path() / "ran";
    auto command = shell("touch '" + marker.string() + "'", context);
    auto status = command.run();
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), std::errc::operation_canceled);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(CommandTest, CancelKillsTheWholeProcessGroup) {
    testing_support::ScratchFolder scratch;
    auto pidFile = scratch.path() / "pid";
    Context context;
    // Written aside and moved into place, so the file appears only with its content.
    auto command = shell("sleep 600 & echo $! > '" + pidFile.string() + ".new'; mv '" + pidFile.string() +
                             ".new' '" + pidFile.string() + "'; wait",
                         context);
    ASSERT_TRUE(command.start());
    // wait() blocks this thread, so the cancel has to come from another one, and only after the
    // script has recorded the pid of its background sleep.
    std::jthread canceller([&] {
        if (appears(pidFile)) context.cancel();
    });
    auto status = command.wait();
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), std::errc::operation_canceled);
    canceller.join();

    std::ifstream in(pidFile);
    pid_t grandchild = 0;
    in >> grandchild;
    // gone() takes a pid without a /proc entry for a finished process, so a pid that could not be
    // read must stop the test here instead of passing below.
    ASSERT_GT(grandchild, 0);
    // The sleep is a child of the shell, not of this process, so noChildLeft() cannot see it and
    // /proc has to be asked.
    EXPECT_TRUE(gone(grandchild));
    EXPECT_TRUE(noChildLeft());
}

TEST(CommandTest, DeadlineKillsTheChild) {
    auto command = shell("sleep 600", Context().withTimeout(50ms));
    auto status = command.run();
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), std::errc::timed_out);
    EXPECT_TRUE(noChildLeft());
}

TEST(CommandTest, ChildIgnoringTerminateIsKilledAfterTheGracePeriod) {
    testing_support::ScratchFolder scratch;
    auto ready = scratch.path() / "ready";
    Context context;
    // An ignored signal stays ignored across exec, so sleep resists SIGTERM as well. The file is
    // touched after the trap is set; otherwise the cancel could arrive while SIGTERM still works.
    auto command = shell("trap '' TERM; touch '" + ready.string() + "'; sleep 600", context);
    command.gracePeriod(50ms);
    ASSERT_TRUE(command.start());
    std::jthread canceller([&] {
        if (appears(ready)) context.cancel();
    });
    auto status = command.wait();
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), std::errc::operation_canceled);
    EXPECT_TRUE(noChildLeft());
}

TEST(CommandTest, DestroyingARunningCommandStopsAndReapsIt) {
    {
        auto command = shell("sleep 600");
        ASSERT_TRUE(command.start());
        // Both objects are destroyed at the end of the block, so ownership of the child must have
        // moved: the new object stops and reaps it, and the old one has nothing left to do.
        Command moved = std::move(command);
    }
    EXPECT_TRUE(noChildLeft());
}

TEST(CommandTest, ExitedChildLeavesNoStragglerHoldingTheOutput) {
    // The background sleep keeps the pipe open; it goes with its group when the shell exits.
    auto command = shell("sleep 600 & echo started");
    auto status = command.run();
    ASSERT_EQ(status.value_or(-1), 0);
    EXPECT_EQ(command.output(), "started\n");
}

TEST(CommandTest, ChildDiesWithItsParentEvenWhenTheParentIsKilled) {
    testing_support::ScratchFolder scratch;
    auto pidFile = scratch.path() / "pid";
    pid_t parent = ::fork();
    ASSERT_GE(parent, 0);
    // The forked copy plays the parent. It waits until its own child has written its pid, then
    // kills itself so that no destructor runs. The exec in the script keeps the pid, so the
    // recorded one is that of sleep.
    if (parent == 0) {
        // A parent that dies by SIGKILL has no chance to stop its child itself.
        auto command = shell("echo $$ > '" + pidFile.string() + ".new'; mv '" + pidFile.string() + ".new' '" +
                             pidFile.string() + "'; exec sleep 600");
        if (command.start()) appears(pidFile);
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(parent, &status, 0), parent);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::ifstream in(pidFile);
    pid_t child = 0;
    in >> child;
    // This also guards the kill at the end: pid 0 would send SIGKILL to the test's own process
    // group.
    ASSERT_GT(child, 0);
    EXPECT_TRUE(gone(child));
    ::kill(child, SIGKILL);  // whatever the outcome, leave nothing running
}

TEST(CommandTest, ProgramIsLookedUpInPathAndAFolderIsNoProgram) {
    testing_support::ScratchFolder scratch;
    auto bin = scratch.path() / "bin";
    std::filesystem::create_directories(bin / "deza-folder");
    std::ofstream(bin / "deza-tool") << "#!/bin/sh\necho found\n";
    ::chmod((bin / "deza-tool").c_str(), 0700);
    // Copied into a string, because the setenv that follows may invalidate the pointer getenv
    // returned.
    std::string previous = std::getenv("PATH");
    ::setenv("PATH", ("/nonexistent:" + bin.string() + ":" + previous).c_str(), 1);
    // The lookup has to pass over the folder that does not exist and go on to bin. Both commands
    // run before PATH is restored, and the assertions come only after that.
    Command found("deza-tool", {}, {});
    found.standardOutput(Stream::capture);
    auto status = found.run();
    Command folder("deza-folder", {}, {});
    auto refused = folder.run();
    ::setenv("PATH", previous.c_str(), 1);
    ASSERT_EQ(status.value_or(-1), 0);
    EXPECT_EQ(found.output(), "found\n");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), std::errc::permission_denied);
    EXPECT_TRUE(noChildLeft());
}
