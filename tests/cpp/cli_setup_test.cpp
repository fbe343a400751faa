// deza-redact-cli setup as a user runs it, on a data folder in XDG_CONFIG_HOME, with a
// stand-in uv already installed (so nothing is downloaded).
#include "engine_fixture.hpp"
#include "loopback_server.hpp"
#include "stand_in_wheels.hpp"
#include "process/command.hpp"
#include "scratch_folder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

// What one script run left behind: status is the shell's exit status, or -1 when the command gave
// none, and err is everything written to standard error.
struct Finished {
    int status;
    std::string err;
};

class CliSetupTest : public testing::Test {
protected:
    // The stand-in uv runs `body` after linking a new environment to the test runtime.
    void placeTool(const std::string& body = "") {
        fs::create_directories(root / "tools");
        // Without the test runtime the link made below points at a path that does not exist. The
        // failing and interrupted runs never get as far as linking, so they need no runtime.
        const fs::path runtime = testing_support::realEngineEnvironment().value_or(scratch.path() / "no-runtime");
        writeFile(root / "tools" / "uv", "#!/bin/sh\n" + body + "\n[ \"$3\" = venv ] && ln -s '" + runtime.string() +
                                             "' \"$7\"\nexit 0\n");
        fs::permissions(root / "tools" / "uv", fs::perms::owner_all);
    }

    // Runs a shell script in which $CLI names the program; stderr is a pipe, not a terminal.
    Finished shell(const std::string& script, const std::string& program = "deza-redact-cli") {
        // The assignment stands on its own line, so a script may begin with "$CLI", which the
        // shell would otherwise expand before the assignment took effect.
        process::Command command("/bin/sh", {"-c", "CLI='" + std::string(DEZA_BINARY_DIR) + "/" + program + "'\n" + script},
                                 {});
        command
            .environment({"XDG_CONFIG_HOME=" + (scratch.path() / "config").string(),
                          "HOME=" + scratch.path().string(), std::string("PATH=") + std::getenv("PATH")})
            .standardError(process::Stream::capture);
        const auto status = command.run();
        return {status.value_or(-1), command.errorOutput()};
    }

    // Must stay declared before root, whose initializer reads scratch.path(); members are
    // initialized in declaration order.
    testing_support::ScratchFolder scratch;
    fs::path root = scratch.path() / "config" / "ZaraDeroru";
};

TEST_F(CliSetupTest, PrintsEachStageOnItsOwnLineAndEndsReady) {
    if (!testing_support::realEngineEnvironment()) {
        GTEST_SKIP() << "build/engine-env is missing; run scripts/engine-env.sh to build the test runtime";
    }
    // The test build of the program downloads the pipelines from this loopback code host.
    testing_support::LoopbackServer codeHost;
    // The handler copies the model name, because it runs later, when the program asks for that
    // wheel.
    for (const std::string& model : testing_support::standInModels) {
        codeHost.server().Get("/explosion/spacy-models/releases/download/" + model + "-3.8.0/" + model +
                                  "-3.8.0-py3-none-any.whl",
                              [model](const httplib::Request&, httplib::Response& response) {
                                  response.set_content(testing_support::standInWheel(model), "application/zip");
                              });
    }
    // The port is fixed when the tests are built, so another free port would not do; the run stops
    // here if it cannot be had.
    ASSERT_TRUE(codeHost.start(DEZA_TEST_CODE_HOST_PORT)) << "port " << DEZA_TEST_CODE_HOST_PORT << " stays taken";
    placeTool();
    // The && makes status 0 prove two things: setup succeeded, and a separate process then finds
    // the installation ready.
    const Finished run = shell("\"$CLI\" setup && \"$CLI\" status >/dev/null", "deza-redact-cli-loopback");
    EXPECT_EQ(run.status, 0) << run.err;
    // Comparing the whole text also proves that no stage is repeated, skipped or redrawn on the
    // same line. The five languages climb in steps of ten, from 40 to 80.
    EXPECT_EQ(run.err,
              "3% Downloading setup tools\n"
              "12% Installing private Python runtime\n"
              "25% Installing the document engine\n"
              "40% Downloading English language support\n"
              "50% Downloading German language support\n"
              "60% Downloading Spanish language support\n"
              "70% Downloading French language support\n"
              "80% Downloading Italian language support\n"
              "95% Checking the installation\n"
              "100% Ready to redact\n");
}

TEST_F(CliSetupTest, FailureEndsWithTheHostsSentence) {
    // Only the call that creates the environment fails, so the 12% stage is announced and the 25%
    // stage is never reached.
    placeTool("[ \"$3\" = venv ] && exit 1");
    const Finished run = shell("\"$CLI\" setup");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "3% Downloading setup tools\n"
              "12% Installing private Python runtime\n"
              "Could not install Python. Check your internet connection and retry setup.\n");
    EXPECT_FALSE(fs::exists(root / "ready"));
}

TEST_F(CliSetupTest, ArgumentsAreAUsageError) {
    const Finished run = shell("\"$CLI\" setup now");
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, testing::HasSubstr("setup takes no arguments"));
    // The arguments are refused before anything is written: not even the data folder appears.
    EXPECT_FALSE(fs::exists(root));
}

TEST_F(CliSetupTest, InterruptCancelsTheSetup) {
    const fs::path pid = scratch.path() / "pid";
    // The rename makes the pid file appear complete, so the waiting loop cannot read half a
    // number. With exec the sleep keeps the shell's pid, so the recorded pid is that of the
    // process to be stopped.
    placeTool("echo $$ > '" + pid.string() + ".new'; mv '" + pid.string() + ".new' '" + pid.string() +
              "'; exec sleep 600");
    // A shell without job control starts background commands with SIGINT ignored, so the program
    // has to take up the signal itself. The final wait passes the program's status on as the
    // script's.
    const Finished run = shell("\"$CLI\" setup & cli=$!\n"
                          "while [ ! -s '" + pid.string() + "' ]; do sleep 0.01; done\n"
                          "kill -INT $cli; wait $cli");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, testing::EndsWith("\nSetup cancelled. You can resume it at any time.\n"));
    // Cancelling must also end the running tool, which would otherwise sleep on for ten minutes.
    EXPECT_TRUE(testing_support::gone(std::stoi(readFile(pid))));
    EXPECT_FALSE(fs::exists(root / "ready"));
}

}  // namespace
