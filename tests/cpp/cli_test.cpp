// deza-redact-cli as a user runs it, on a data folder in XDG_CONFIG_HOME.
#include <cstdlib>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "process/command.hpp"
#include "scratch_folder.hpp"
#include "engine_fixture.hpp"

using namespace testing_support;

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

}  // namespace

class CliTest : public testing::Test {
protected:
    ScratchFolder scratch;
    std::filesystem::path root = scratch.path() / "config" / "ZaraDeroru";
    std::filesystem::path temporary = scratch.path() / "tmp";
    std::filesystem::path work = scratch.path() / "work";

    void SetUp() override {
        std::filesystem::create_directories(root);
        std::filesystem::create_directories(temporary);
        std::filesystem::create_directories(work);
    }

    std::vector<std::string> environment() const {
        return {"XDG_CONFIG_HOME=" + (scratch.path() / "config").string(), "TMPDIR=" + temporary.string(),
                "HOME=" + scratch.path().string(), std::string("PATH=") + std::getenv("PATH")};
    }

    // Runs the program in `work` through a shell, so tests can also signal it.
    Outcome shell(const std::string& script) {
        process::Command command("/bin/sh", {"-c", "cd '" + work.string() + "' && " + script}, {});
        command.environment(environment())
            .standardOutput(process::Stream::capture)
            .standardError(process::Stream::capture);
        auto status = command.run();
        return {status.value_or(-1), command.output(), command.errorOutput()};
    }

    Outcome cli(const std::string& arguments) { return shell(program() + " " + arguments); }

    static std::string program() { return std::string(DEZA_BINARY_DIR) + "/deza-redact-cli"; }

    void useRealEngine() {
        auto real = realEngineEnvironment();
        if (!real) GTEST_SKIP() << "build/engine-env is missing; run scripts/engine-env.sh";
        std::filesystem::create_directory_symlink(*real, root / "environment");
    }
};

TEST_F(CliTest, RedactSavesOnceAndRefusesToOverwrite) {
    useRealEngine();
    writeFile(work / "letter.txt", "Anna Meier wohnt in Berlin.\n");

    auto first = cli("redact letter.txt --language de --output out.txt");
    ASSERT_EQ(first.status, 0) << first.err;
    auto answer = nlohmann::json::parse(first.out);
    EXPECT_EQ(answer["output"], (work / "out.txt").string());
    EXPECT_EQ(answer["counts"], nlohmann::json::parse(R"({"LOCATION": 1, "PERSON": 1})"));
    EXPECT_FALSE(answer.contains("error"));
    EXPECT_EQ(readFile(work / "out.txt"), "[PERSON_1] wohnt in [LOCATION_1].\n");

    auto second = cli("redact letter.txt --language de --output out.txt");
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(second.err, "A file already exists at this location. Choose a different name or folder.\n");
    EXPECT_EQ(entries(work), (std::vector<std::string>{"letter.txt", "out.txt"}));
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

TEST_F(CliTest, RedactProposesTheSaveDialogsNameAndStatusReportsReadiness) {
    useRealEngine();
    writeFile(work / "notes.md", "John Smith\n");
    auto run = cli("redact notes.md");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(work / "notes_pii.md"), "[PERSON_1]\n");

    auto notReady = cli("status");
    EXPECT_EQ(notReady.status, 1);
    EXPECT_EQ(nlohmann::json::parse(notReady.out),
              (nlohmann::json{{"ready", false}, {"dataDirectory", root.string()}}));
    writeFile(root / "ready", engine::readyMarker);
    auto ready = cli("status");
    EXPECT_EQ(ready.status, 0);
    EXPECT_EQ(nlohmann::json::parse(ready.out)["ready"], true);
}

TEST_F(CliTest, TerminationCancelsTheRunAndDiscardsEverything) {
    auto python = root / "environment" / "bin" / "python";
    std::filesystem::create_directories(python.parent_path());
    writeFile(python, "#!/bin/sh\nsleep 600 & echo $! > '" + (scratch.path() / "pid").string() +
                          "'\nprintf x > \"$5\"\nwait\n");
    ::chmod(python.c_str(), 0700);
    writeFile(work / "letter.txt", "text\n");

    auto run = shell(program() + " redact letter.txt & cli=$!; "
                     "while [ ! -s '" + (scratch.path() / "pid").string() + "' ]; do sleep 0.01; done; "
                     "kill -TERM $cli; wait $cli");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Could not process the document. Check setup and file permissions.\n");
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
    EXPECT_EQ(entries(work), std::vector<std::string>{"letter.txt"});
    EXPECT_TRUE(gone(std::stoi(readFile(scratch.path() / "pid"))));
}

struct Usage {
    const char* arguments;
    int status;
    const char* stream;  // where the text goes
    const char* text;
};

class CliUsageTest : public CliTest, public testing::WithParamInterface<Usage> {};

TEST_P(CliUsageTest, AnswersWithTheDocumentedStatus) {
    auto run = cli(GetParam().arguments);
    EXPECT_EQ(run.status, GetParam().status) << run.out << run.err;
    const auto& text = std::string(GetParam().stream) == "out" ? run.out : run.err;
    EXPECT_NE(text.find(GetParam().text), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    CliTest, CliUsageTest,
    testing::Values(Usage{"--help", 0, "out", "Usage: deza-redact-cli"},
                    Usage{"redact --help", 0, "out", "redact DOCUMENT [--language CODE] [--output PATH]"},
                    Usage{"", 2, "err", "Usage"}, Usage{"frobnicate", 2, "err", "unknown command: frobnicate"},
                    Usage{"redact", 2, "err", "redact needs a DOCUMENT"},
                    Usage{"redact a.txt --language", 2, "err", "--language needs a value"},
                    Usage{"redact a.txt b.txt", 2, "err", "unexpected argument: b.txt"},
                    Usage{"status extra", 2, "err", "status takes no arguments"},
                    Usage{"redact a.txt --language EN", 1, "err", "Choose a supported document language."}));
