// The single instance: where its lock and socket live, and whom a later launch trusts.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>
#include <thread>

#include "engine_fixture.hpp"
#include "shell/gtk/single_instance.hpp"

using namespace testing_support;

namespace {

// Used as user id and as group id, for the foreign listener and for the folders given away below.
constexpr uid_t nobody = 65534;

// A running instance as a later launch finds it, but of another user: a process that holds
// the lock and listens on the socket as "nobody", and reports whatever reaches it.
class ForeignInstance {
public:
    // Returns only once the child has written "+", so the lock is held and the socket listens
    // before the test goes on.
    ForeignInstance(const std::filesystem::path& folder, const std::string& id) {
        int report[2];
        if (::pipe(report) != 0) throw std::runtime_error("pipe failed");
        pid = ::fork();
        if (pid == 0) {
            ::close(report[0]);
            // serve() ends in _exit, so the child never runs the rest of the constructor or of the
            // test.
            serve(folder, id, report[1]);
        }
        ::close(report[1]);
        // The parent's copy of the write end is closed by now, so the child's exit ends read()
        // with 0, here and in received(), instead of leaving it blocked.
        reportFd = report[0];
        char ready = 0;
        if (::read(reportFd, &ready, 1) != 1 || ready != '+') throw std::runtime_error("the foreign instance failed");
    }
    ForeignInstance(const ForeignInstance&) = delete;
    ForeignInstance& operator=(const ForeignInstance&) = delete;
    ~ForeignInstance() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(reportFd);
    }

    // What the one connection it waits for carried, once it has closed.
    std::string received() {
        // Reads until the child's exit closes the pipe. The constructor has already taken the "+",
        // so an empty result means that no byte arrived, whether or not someone connected.
        std::string text;
        char buffer[4096];
        for (ssize_t got; (got = ::read(reportFd, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
        return text;
    }

private:
    // In the forked child: system calls only, then _exit.
    [[noreturn]] static void serve(const std::filesystem::path& folder, const std::string& id, int report) {
        const auto lock = folder / (id + ".lock");
        const auto socketPath = folder / (id + ".sock");
        int lockFd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        // The structure starts zeroed and at most its size less one is copied, so the path stays
        // terminated.
        std::strncpy(where.sun_path, socketPath.c_str(), sizeof where.sun_path - 1);
        // The order of the chain below matters. Lock and bind come while the process is still
        // root, and the group changes before the user, because giving up root also gives up the
        // right to change groups. The first step that fails skips the others.
        int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The socket is made here; its peer credentials are those of the process that listens.
        bool ready = lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) == 0 && listener >= 0 &&
                     ::bind(listener, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0 &&
                     ::setresgid(nobody, nobody, nobody) == 0 && ::setresuid(nobody, nobody, nobody) == 0 &&
                     ::listen(listener, 1) == 0;
        // Leaving without the "+" makes the constructor in the parent throw.
        if (!ready || ::write(report, "+", 1) != 1) ::_exit(1);
        pollfd waiting{listener, POLLIN, 0};
        // A launch that never connects costs five seconds, after which the child exits and
        // received() returns.
        if (::poll(&waiting, 1, 5000) == 1) {
            int connection = ::accept(listener, nullptr, nullptr);
            char buffer[4096];
            for (ssize_t got; connection >= 0 && (got = ::read(connection, buffer, sizeof buffer)) > 0;)
                if (::write(report, buffer, got) != got) break;
        }
        ::_exit(0);
    }

    pid_t pid = -1;
    int reportFd = -1;
};

}  // namespace

class InstanceFolderTest : public testing::Test {
protected:
    ScratchFolder scratch;
    const std::filesystem::path runtime = scratch.path() / "runtime";
    const std::filesystem::path temporary = scratch.path() / "tmp";
    // For user id 1000 this is "zara-deroru-1000". SetUp leaves it out: either instanceFolder
    // makes it or a test plants something in its place.
    const std::filesystem::path fallback = temporary / ("zara-deroru-" + std::to_string(::geteuid()));

    // Permissions are set in a step of their own because the mode of a new folder depends on the
    // umask. The runtime folder gets 0700, the temporary one 1777, as /tmp usually has.
    void SetUp() override {
        std::filesystem::create_directory(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        std::filesystem::create_directory(temporary);
        std::filesystem::permissions(temporary, std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    }
    // A null pointer stands for a variable that is not set, which is not the same input as an
    // empty one.
    std::expected<std::filesystem::path, std::string> folder(const char* runtimeFolder) {
        return shell::gtk::instanceFolder(runtimeFolder, temporary, "zara-deroru");
    }
};

TEST_F(InstanceFolderTest, TheRuntimeFolderWhenItIsPrivateElseOneOfOurOwnInTheTemporaryFolder) {
    // The link leads to a folder that would be accepted by its own path, so being a link is all
    // that can rule it out.
    std::filesystem::create_directory_symlink(runtime, scratch.path() / "link");
    std::filesystem::create_directory(scratch.path() / "shared");
    std::filesystem::permissions(scratch.path() / "shared", std::filesystem::perms::all);
    struct Case {
        std::string name;
        std::optional<std::string> runtime;  // none: the variable is not set
        std::filesystem::path expected;
    };
    // An unsuitable runtime folder is no error: the six cases after the first still get a folder.
    // The "none" case creates the fallback and the later ones find it there.
    const std::vector<Case> cases{
        {"private runtime folder", runtime.string(), runtime},
        {"none", std::nullopt, fallback},
        {"empty", "", fallback},
        {"relative", "runtime", fallback},
        {"missing", "/nonexistent/runtime", fallback},
        {"a link to a private folder", (scratch.path() / "link").string(), fallback},
        {"open to others", (scratch.path() / "shared").string(), fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto chosen = folder(c.runtime ? c.runtime->c_str() : nullptr);
        ASSERT_TRUE(chosen) << chosen.error();
        EXPECT_EQ(*chosen, c.expected);
    }
    EXPECT_EQ(permissions(fallback), 0700u);
}

TEST_F(InstanceFolderTest, AFallbackFolderThatIsNotOursAloneIsRefused) {
    std::filesystem::create_directory(scratch.path() / "elsewhere");
    std::filesystem::permissions(scratch.path() / "elsewhere", std::filesystem::perms::owner_all);
    struct Case {
        std::string name;
        // Puts the obstacle where the fallback folder would be made.
        std::function<void()> plant;
        std::string error;
    };
    const std::vector<Case> cases{
        {"a link to a private folder",
         [&] { std::filesystem::create_directory_symlink(scratch.path() / "elsewhere", fallback); }, " is a link"},
        {"a file", [&] { writeFile(fallback, ""); }, " is not a folder"},
        {"a folder open to others",
         [&] {
             std::filesystem::create_directory(fallback);
             std::filesystem::permissions(fallback, std::filesystem::perms::all);
         },
         " is open to other users"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all deletes a link itself and not what it leads to, so each case starts with the
        // path free and "elsewhere" intact.
        std::filesystem::remove_all(fallback);
        c.plant();
        auto chosen = folder(nullptr);
        ASSERT_FALSE(chosen);
        EXPECT_EQ(chosen.error(), fallback.string() + c.error);
    }
    // The link was not followed: nothing was created in the folder behind it.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path() / "elsewhere"));
}

TEST_F(InstanceFolderTest, AFolderOfAnotherUserIsNeverUsed) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    // Both folders keep mode 0700, so the owner is the only thing wrong with them. The runtime
    // folder is passed over without a word, while the fallback, being the last choice, gives the
    // error.
    ASSERT_EQ(::chown(runtime.c_str(), nobody, nobody), 0);
    std::filesystem::create_directory(fallback);
    std::filesystem::permissions(fallback, std::filesystem::perms::owner_all);
    ASSERT_EQ(::chown(fallback.c_str(), nobody, nobody), 0);
    auto chosen = folder(runtime.c_str());
    ASSERT_FALSE(chosen);
    EXPECT_EQ(chosen.error(), fallback.string() + " belongs to another user");
}

TEST_F(InstanceFolderTest, AnExistingPrivateFallbackIsUsedAgain) {
    ASSERT_TRUE(folder(nullptr));
    // The file shows that the second call takes the folder as it is and does not empty or remake
    // it.
    writeFile(fallback / "kept", "");
    auto again = folder(nullptr);
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(*again, fallback);
    EXPECT_TRUE(std::filesystem::exists(fallback / "kept"));
}

class SingleInstanceTest : public testing::Test {
protected:
    ScratchFolder scratch;
    const std::string id = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
};

// Both claims come from one process, so the lock must also hold between two openings of the file
// within a process. flock() does that; fcntl() record locks would let the second claim through.
TEST_F(SingleInstanceTest, TheSecondClaimFindsTheFirstAndHandsOver) {
    auto first = shell::gtk::SingleInstance::claim(scratch.path(), id);
    ASSERT_TRUE(first) << first.error();
    EXPECT_TRUE(first->first());
    EXPECT_GE(first->listeningSocket(), 0);

    auto second = shell::gtk::SingleInstance::claim(scratch.path(), id);
    ASSERT_TRUE(second) << second.error();
    EXPECT_FALSE(second->first());
    EXPECT_LT(second->listeningSocket(), 0);
    // With nobody connected the answer is empty at once, so asking too early does not block.
    EXPECT_EQ(first->acceptHandOver(), "");
    // This succeeds before the first instance accepts: connection and message wait in the socket,
    // which lets a single thread play both sides.
    ASSERT_TRUE(second->handOver({"--flag", "document.txt"}));
    // The later launch's working directory travels along, since a relative name such as
    // "document.txt" means nothing without it.
    auto message = nlohmann::json::parse(first->acceptHandOver());
    EXPECT_EQ(message, (nlohmann::json{{"arguments", {"--flag", "document.txt"}},
                                       {"workingDirectory", std::filesystem::current_path().string()}}));
}

TEST_F(SingleInstanceTest, TheFirstWaitsForALaunchThatConnectedBeforeItWrites) {
    auto first = shell::gtk::SingleInstance::claim(scratch.path(), id);
    ASSERT_TRUE(first && first->first());
    const auto socketPath = scratch.path() / (id + ".sock");
    std::thread launch([&] {
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        std::strncpy(where.sun_path, socketPath.c_str(), sizeof where.sun_path - 1);
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0) {
            // The connection is open but silent for this time, so the first instance meets it
            // before any byte has come.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            (void)::send(fd, "{}", 2, MSG_NOSIGNAL);
        }
        ::close(fd);
    });
    pollfd waiting{first->listeningSocket(), POLLIN, 0};
    // poll() reports the connection, not its data. A failure here must not leave the test, as an
    // ASSERT would: destroying a thread that was not joined ends the whole program.
    EXPECT_EQ(::poll(&waiting, 1, 5000), 1);
    EXPECT_EQ(first->acceptHandOver(), "{}");
    launch.join();
}

TEST_F(SingleInstanceTest, TheLockFileOutlivesItsHolderAndIsTakenAgain) {
    {
        // The end of this block destroys the holder, which frees the lock and removes the socket.
        auto first = shell::gtk::SingleInstance::claim(scratch.path(), id);
        ASSERT_TRUE(first && first->first());
    }
    // The file that stays behind is no sign of a running instance; only a lock held on it is.
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / (id + ".lock")));
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / (id + ".sock")));
    auto again = shell::gtk::SingleInstance::claim(scratch.path(), id);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->first());
}

TEST_F(SingleInstanceTest, AStaleSocketDoesNotStopTheNextInstance) {
    // bind() fails on any path that exists, even a plain file, so claim() has to clear the path
    // before it listens.
    writeFile(scratch.path() / (id + ".sock"), "left over");
    auto first = shell::gtk::SingleInstance::claim(scratch.path(), id);
    ASSERT_TRUE(first && first->first());
    EXPECT_GE(first->listeningSocket(), 0);
}

TEST_F(SingleInstanceTest, AnUnopenableLockFileIsAnError) {
    // claim() does not create the folder, so the lock file cannot be made, and the error names the
    // path.
    auto claim = shell::gtk::SingleInstance::claim(scratch.path() / "missing", id);
    ASSERT_FALSE(claim);
    EXPECT_NE(claim.error().find("missing"), std::string::npos);
}

TEST_F(SingleInstanceTest, NothingIsHandedOverToAnotherUsersListener) {
    if (::geteuid() != 0) GTEST_SKIP() << "running a listener as another user needs root";
    // The lock is taken and the socket answers, so the launch gets as far as a hand-over and only
    // the listener's user can stop it.
    ForeignInstance foreign(scratch.path(), id);
    auto later = shell::gtk::launch(scratch.path(), id, {"/home/me/divorce-settlement.docx"});
    EXPECT_FALSE(later.handedOver);
    // The launch goes on with a window of its own.
    EXPECT_FALSE(later.instance);
    EXPECT_EQ(later.problem, "the instance listening at " + (scratch.path() / (id + ".sock")).string() +
                                 " is not this user's");
    // Not even the document's path was sent before the refusal.
    EXPECT_EQ(foreign.received(), "");
}

TEST_F(SingleInstanceTest, ALaunchClaimsOrHandsOverOrElseGoesOnWithout) {
    // The first launch has nobody to send its arguments to; "ignored" does not turn up in the
    // hand-over read below.
    auto first = shell::gtk::launch(scratch.path(), id, {"ignored"});
    ASSERT_TRUE(first.instance) << first.problem;
    EXPECT_TRUE(first.instance->first());
    EXPECT_FALSE(first.handedOver);

    // handedOver and instance exclude each other: this launch is done and holds neither lock nor
    // socket.
    auto second = shell::gtk::launch(scratch.path(), id, {"document.txt"});
    EXPECT_TRUE(second.handedOver);
    EXPECT_FALSE(second.instance);
    // nlohmann reads braces around one string as an array of one element, not as a string.
    EXPECT_EQ(nlohmann::json::parse(first.instance->acceptHandOver())["arguments"],
              nlohmann::json{"document.txt"});

    struct Case {
        std::string name;
        // launch() takes the result of instanceFolder as it is, so a failure there needs no
        // handling by the caller and comes back as the problem.
        std::expected<std::filesystem::path, std::string> folder;
        std::string problem;
    };
    const std::vector<Case> cases{
        {"no private folder", std::unexpected("/tmp/zara-deroru-0 is a link"), "/tmp/zara-deroru-0 is a link"},
        {"no lock", scratch.path() / "missing",
         "cannot open " + (scratch.path() / "missing" / (id + ".lock")).string() + ": No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither handed over nor an instance: the launch may continue alone, and the problem says
        // why.
        auto alone = shell::gtk::launch(c.folder, id, {"document.txt"});
        EXPECT_FALSE(alone.handedOver);
        EXPECT_FALSE(alone.instance);
        EXPECT_EQ(alone.problem, c.problem);
    }
}
