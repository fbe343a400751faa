// Showing the saved copy: the App's steps and the address the desktop is given.
#include <gtest/gtest.h>

#include "app/reveal.hpp"
#include "engine_fixture.hpp"
#include "expected_printer.hpp"
#include "fake_shell.hpp"
#include "shell/gtk/reveal.hpp"

using namespace testing_support;
using namespace std::chrono_literals;

namespace {
// An empty path gets this message; a path that does not lead to a file gets the longer one below.
constexpr char notFound[] = "Could not find the saved document.";
constexpr char moved[] = "Could not find the saved document. It may have been moved or deleted.";
constexpr char notOpened[] = "Could not open the document folder. The saved path is shown in the app.";
}  // namespace

class RevealTest : public testing::Test {
protected:
    ScratchFolder scratch;
    FakeShell shell;
    process::Context context;
};

TEST_F(RevealTest, RefusesWhatIsNotASavedFile) {
    writeFile(scratch.path() / "saved.txt", "x");
    struct Case {
        std::string path, error;
    };
    // The last path goes through a regular file, so the system reports "not a directory" instead
    // of "no such file"; the answer must be the same.
    const std::vector<Case> cases{
        {"", notFound},
        {(scratch.path() / "gone.txt").string(), moved},
        {scratch.path().string(), moved},
        {(scratch.path() / "saved.txt" / "below").string(), moved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(app::revealFile(shell, context, c.path).error(), c.error);
    }
    // Each refusal has to come before the shell is asked to show anything.
    EXPECT_TRUE(shell.revealed.empty());
}

TEST_F(RevealTest, ShowsTheAbsolutePathWithinFifteenSeconds) {
    writeFile(scratch.path() / "saved.txt", "x");
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch.path());
    auto revealed = app::revealFile(shell, context, "saved.txt");
    // The working directory belongs to the whole process, so it is restored before the first
    // assertion; a failing ASSERT returns early and would leave it changed for later tests.
    std::filesystem::current_path(previous);

    EXPECT_TRUE(revealed);
    ASSERT_EQ(shell.revealed.size(), 1u);
    EXPECT_EQ(shell.revealed[0], scratch.path() / "saved.txt");
    ASSERT_TRUE(shell.revealContext->deadline());
    auto left = *shell.revealContext->deadline() - process::Context::Clock::now();
    // Some time has passed since the limit was set, so less than 15 seconds may remain; the lower
    // bound allows one second for that.
    EXPECT_GT(left, 14s);
    EXPECT_LE(left, 15s);
    // The limit belongs to this reveal only; the caller's context goes on.
    context.cancel();
    // Cancelling the caller's context must reach the one the shell received, so that one has to
    // derive from it and not stand alone.
    EXPECT_TRUE(shell.revealContext->ended());
}

TEST_F(RevealTest, AFailedRevealGivesTheFolderMessage) {
    writeFile(scratch.path() / "saved.txt", "x");
    shell.revealSucceeds = false;
    EXPECT_EQ(app::revealFile(shell, context, (scratch.path() / "saved.txt").string()).error(), notOpened);
}

TEST(FileUriTest, EncodesEveryByteButTheUnreservedOnes) {
    // Encoding works byte by byte: an apostrophe, 0x27, becomes %27, and the two bytes of "ü"
    // become %C3%BC. Slashes stay as separators. The literal is split before "ber" because a \x
    // escape takes in every hex digit that follows, and "b" and "e" are hex digits.
    const std::vector<std::pair<std::filesystem::path, std::string>> cases{
        {"/home/me/Report's copy.docx", "file:///home/me/Report%27s%20copy.docx"},
        {"/tmp/\xC3\xBC" "ber/a#b?c%d&e.md", "file:///tmp/%C3%BCber/a%23b%3Fc%25d%26e.md"},
        {"/srv/Notes_v1.2~draft-3", "file:///srv/Notes_v1.2~draft-3"},
    };
    for (const auto& [path, uri] : cases) EXPECT_EQ(shell::gtk::fileUri(path), uri) << path;
}
