// Showing the saved copy: the App's steps and the Linux commands behind them.
#include <gtest/gtest.h>

#include "app/reveal.hpp"
#include "engine_fixture.hpp"
#include "expected_printer.hpp"
#include "fake_shell.hpp"
#include "shell/gtk/reveal.hpp"

using namespace testing_support;
using namespace std::chrono_literals;

namespace {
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
    EXPECT_TRUE(shell.revealed.empty());
}

TEST_F(RevealTest, ShowsTheAbsolutePathWithinFifteenSeconds) {
    writeFile(scratch.path() / "saved.txt", "x");
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch.path());
    auto revealed = app::revealFile(shell, context, "saved.txt");
    std::filesystem::current_path(previous);

    EXPECT_TRUE(revealed);
    ASSERT_EQ(shell.revealed.size(), 1u);
    EXPECT_EQ(shell.revealed[0], scratch.path() / "saved.txt");
    ASSERT_TRUE(shell.revealContext->deadline());
    auto left = *shell.revealContext->deadline() - process::Context::Clock::now();
    EXPECT_GT(left, 14s);
    EXPECT_LE(left, 15s);
    // The limit belongs to this reveal only; the caller's context goes on.
    context.cancel();
    EXPECT_TRUE(shell.revealContext->ended());
}

TEST_F(RevealTest, AFailedCommandGivesTheFolderMessage) {
    writeFile(scratch.path() / "saved.txt", "x");
    shell.revealSucceeds = false;
    EXPECT_EQ(app::revealFile(shell, context, (scratch.path() / "saved.txt").string()).error(), notOpened);
}

class LinuxRevealTest : public testing::Test {
protected:
    struct Run {
        std::string program;
        std::vector<std::string> arguments;
    };
    std::vector<Run> runs;
    std::vector<std::expected<int, std::error_code>> answers;
    process::Context context;

    shell::gtk::RunProgram fake() {
        return [this](const std::string& program, const std::vector<std::string>& arguments,
                      const process::Context&) {
            runs.push_back({program, arguments});
            auto answer = answers.at(runs.size() - 1);
            return answer;
        };
    }
    bool show(const std::filesystem::path& file) { return shell::gtk::showInFileManager(file, context, fake()); }
};

TEST_F(LinuxRevealTest, AsksTheFileManagerToShowTheFile) {
    answers = {0};
    EXPECT_TRUE(show("/home/me/Report's copy.docx"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].program, "gdbus");
    EXPECT_EQ(runs[0].arguments,
              (std::vector<std::string>{"call", "--session", "--dest", "org.freedesktop.FileManager1",
                                        "--object-path", "/org/freedesktop/FileManager1", "--method",
                                        "org.freedesktop.FileManager1.ShowItems",
                                        "['file:///home/me/Report%27s%20copy.docx']", ""}));
}

TEST_F(LinuxRevealTest, FallsBackToOpeningTheFolder) {
    struct Case {
        std::string name;
        std::expected<int, std::error_code> bus, opener;
        bool shown;
    };
    const std::vector<Case> cases{
        {"bus refuses", 1, 0, true},
        {"no gdbus", std::unexpected(std::make_error_code(std::errc::no_such_file_or_directory)), 0, true},
        {"both fail", 1, 3, false},
        {"no opener", 1, std::unexpected(std::make_error_code(std::errc::no_such_file_or_directory)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runs.clear();
        answers = {c.bus, c.opener};
        EXPECT_EQ(show("/home/me/notes.md"), c.shown);
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[1].program, "xdg-open");
        EXPECT_EQ(runs[1].arguments, std::vector<std::string>{"/home/me"});
    }
}

TEST_F(LinuxRevealTest, TriesNothingMoreOnceTheContextHasEnded) {
    context.cancel();
    answers = {std::unexpected(std::make_error_code(std::errc::operation_canceled))};
    EXPECT_FALSE(show("/home/me/notes.md"));
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(LinuxRevealTest, RunsRealProgramsUnderTheContext) {
    EXPECT_EQ(shell::gtk::runProgram("true", {}, context), 0);
    EXPECT_EQ(shell::gtk::runProgram("false", {}, context), 1);
    auto limited = context.withTimeout(100ms);
    EXPECT_EQ(shell::gtk::runProgram("sleep", {"10"}, limited).error(), std::make_error_code(std::errc::timed_out));
}
