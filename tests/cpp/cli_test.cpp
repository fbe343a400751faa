// deza-redact-cli as a user runs it, on a data folder in XDG_CONFIG_HOME.
#include <csignal>
#include <cstdlib>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/value_lists.hpp"

#include <gtest/gtest.h>

#include "engine/json_bytes.hpp"
#include "process/command.hpp"
#include "scratch_folder.hpp"
#include "engine_fixture.hpp"

using namespace testing_support;

namespace {

// What one script run gave. A status of -1 means the command reported none, and 125 means the
// script could not enter the work folder.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

}  // namespace

// Gives each test its own data folder, temporary folder and work folder under one scratch folder.
// Keeping them apart lets a test check separately that nothing stays in the temporary folder and
// that only the expected files lie beside the documents.
class CliTest : public testing::Test {
protected:
    // Declared first because the three paths below are built from it during initialization.
    ScratchFolder scratch;
    std::filesystem::path root = scratch.path() / "config" / "ZaraDeroru";
    std::filesystem::path temporary = scratch.path() / "tmp";
    std::filesystem::path work = scratch.path() / "work";

    // All three must exist before a run: the script changes into work, and tests list temporary
    // even when the program never wrote there.
    void SetUp() override {
        std::filesystem::create_directories(root);
        std::filesystem::create_directories(temporary);
        std::filesystem::create_directories(work);
    }

    // TMPDIR points the program's temporary files at a folder the tests can list, which is how a
    // leftover shows up.
    std::vector<std::string> environment() const {
        return {"XDG_CONFIG_HOME=" + (scratch.path() / "config").string(), "TMPDIR=" + temporary.string(),
                "HOME=" + scratch.path().string(), std::string("PATH=") + std::getenv("PATH")};
    }

    // Runs the program in `work` through a shell, so tests can also signal it.
    Outcome shell(const std::string& script) {
        // The cd is checked so that a script cannot go on in the folder the tests were started
        // from and write its files there.
        process::Command command("/bin/sh", {"-c", "cd '" + work.string() + "' || exit 125\n" + script}, {});
        command.environment(environment())
            .standardOutput(process::Stream::capture)
            .standardError(process::Stream::capture);
        auto status = command.run();
        return {status.value_or(-1), command.output(), command.errorOutput()};
    }

    // The arguments are pasted into the script unquoted, so a test can use shell quoting,
    // variables and redirections such as "< aramis.txt" in them.
    Outcome cli(const std::string& arguments) { return shell(program() + " " + arguments); }

    // A set-up installation whose interpreter is a shell script that reads its request
    // (see readRequest) and runs this body.
    void fakeEngine(const std::string& body) {
        // Calling this again replaces the earlier script, which lets one test first hang the
        // engine and then let the next run succeed. The body finds the document's name in $INPUT
        // and the place for its copy in $OUTPUT.
        auto python = root / "environment" / "bin" / "python";
        std::filesystem::create_directories(python.parent_path());
        writeFile(python, "#!/bin/sh\n" + readRequest + body + "\n");
        ::chmod(python.c_str(), 0700);
        writeFile(root / "ready", engine::readyMarker);
    }

    // A set-up installation whose engine runs `body` (by default it serves requests, see
    // servingEngine, noting its starts in $LOG, which is log()).
    void servingInstallation(const std::string& body = servingEngine()) {
        // Unlike fakeEngine, nothing reads a request ahead of the body, so a body given here has
        // to loop over the requests itself.
        auto python = root / "environment" / "bin" / "python";
        std::filesystem::create_directories(python.parent_path());
        writeFile(python, "#!/bin/sh\nLOG='" + log().string() + "'\n" + body);
        ::chmod(python.c_str(), 0700);
        writeFile(root / "ready", engine::readyMarker);
    }

    // Nothing creates this file up front; it exists only once an engine has written to it, so its
    // absence shows that none did.
    std::filesystem::path log() const { return scratch.path() / "log"; }

    static std::string program() { return std::string(DEZA_BINARY_DIR) + "/deza-redact-cli"; }

    void useRealEngine() {
        auto real = realEngineEnvironment();
        if (!real) GTEST_SKIP() << "build/engine-env is missing; run scripts/engine-env.sh";
        // The runtime is linked, not copied. Calling fakeEngine or servingInstallation afterwards
        // would write the fake interpreter through this link into the shared runtime, so a test
        // uses one or the other.
        std::filesystem::create_directory_symlink(*real, root / "environment");
        writeFile(root / "ready", engine::readyMarker);
    }
};

TEST_F(CliTest, RedactSavesOnceAndRefusesToOverwrite) {
    useRealEngine();
    writeFile(work / "letter.txt", "Anna Meier wohnt in Berlin.\n");

    auto first = cli("redact letter.txt --language de --output out.txt");
    ASSERT_EQ(first.status, 0) << first.err;
    auto answer = nlohmann::json::parse(first.out);
    // The output was given as a relative name, but the answer carries the full path.
    EXPECT_EQ(answer["output"], (work / "out.txt").string());
    EXPECT_EQ(answer["counts"], nlohmann::json::parse(R"({"LOCATION": 1, "PERSON": 1})"));
    EXPECT_FALSE(answer.contains("error"));
    EXPECT_EQ(readFile(work / "out.txt"), "[PERSON_1] wohnt in [LOCATION_1].\n");

    auto second = cli("redact letter.txt --language de --output out.txt");
    EXPECT_EQ(second.status, 1);
    // A refused run leaves standard output empty, so a caller that parses it never takes an error
    // for an answer.
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(second.err, "A file already exists at this location. Choose a different name or folder.\n");
    // The exact listing also rules out a half-written file or a numbered second copy: a name given
    // with --output is refused when taken, not adjusted.
    EXPECT_EQ(entries(work), (std::vector<std::string>{"letter.txt", "out.txt"}));
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

TEST_F(CliTest, RedactProposesTheSaveDialogsNameAndStatusReportsReadiness) {
    useRealEngine();
    writeFile(work / "notes.md", "John Smith\n");
    // With no --output the copy goes beside the original, with _pii before the extension.
    auto run = cli("redact notes.md");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(work / "notes_pii.md"), "[PERSON_1]\n");

    // Only the marker is removed and the environment stays, so this shows that readiness hangs on
    // the marker. Writing it back below is enough to be ready again.
    std::filesystem::remove(root / "ready");
    auto notReady = cli("status");
    // The exit status repeats the JSON's answer, so a script can test readiness without parsing.
    EXPECT_EQ(notReady.status, 1);
    EXPECT_EQ(nlohmann::json::parse(notReady.out),
              (nlohmann::json{{"ready", false}, {"dataDirectory", root.string()}}));
    writeFile(root / "ready", engine::readyMarker);
    auto ready = cli("status");
    EXPECT_EQ(ready.status, 0);
    EXPECT_EQ(nlohmann::json::parse(ready.out)["ready"], true);
}

TEST_F(CliTest, TheDefaultCopyIsNamedWithoutTheDetailsFoundAndNeverReplacesAFile) {
    useRealEngine();
    // The file name spells the person differently from the text, in lower case and with a hyphen,
    // and must still be recognized as the same detail.
    writeFile(work / "CV_anna-meier.txt", "Anna Meier wohnt in Berlin.\n");
    // Occupies the very name the run would choose: CV_anna-meier becomes CV_PERSON_1, then _pii is
    // added. The run therefore has to move on to "(2)".
    writeFile(work / "CV_PERSON_1_pii.txt", "mine");

    auto run = cli("redact CV_anna-meier.txt --language de");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["output"], (work / "CV_PERSON_1_pii (2).txt").string());
    EXPECT_EQ(readFile(work / "CV_PERSON_1_pii (2).txt"), "[PERSON_1] wohnt in [LOCATION_1].\n");
    EXPECT_EQ(readFile(work / "CV_PERSON_1_pii.txt"), "mine");
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

// The parameter is a signal name without its SIG prefix, as the shell's kill takes it.
class CliSignalTest : public CliTest, public testing::WithParamInterface<const char*> {};

// SIGHUP is what a closed terminal sends.
TEST_P(CliSignalTest, TerminationCancelsTheRunAndDiscardsEverything) {
    // The recorded pid is that of a child the engine started, not of the engine, so the test
    // covers the engine's descendants too. The x written to $OUTPUT stands for an unfinished copy
    // that must not survive.
    fakeEngine("sleep 600 & echo $! > '" + (scratch.path() / "pid").string() + "'\nprintf x > \"$OUTPUT\"\nwait");
    writeFile(work / "letter.txt", "text\n");

    auto run = shell(program() + " redact letter.txt & cli=$!; "
                     "while [ ! -s '" + (scratch.path() / "pid").string() + "' ]; do sleep 0.01; done; "
                     "kill -" + GetParam() + " $cli; wait $cli");
    // Status 1 shows that the program handled the signal and ended by itself; dying of SIGTERM
    // would give 128 + 15 = 143.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Redaction cancelled. You can start it again at any time.\n");
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
    EXPECT_EQ(entries(work), std::vector<std::string>{"letter.txt"});
    EXPECT_TRUE(gone(std::stoi(readFile(scratch.path() / "pid"))));
}

INSTANTIATE_TEST_SUITE_P(CliTest, CliSignalTest, testing::Values("TERM", "HUP"));

TEST_F(CliTest, KilledProgramTakesItsEngineAlongAndTheNextRunSweepsItsFolder) {
    auto pid = scratch.path() / "pid";
    // The rename publishes the pid in one step, so the loop below may test for mere existence.
    // Because of exec, the pid belongs to the engine process itself.
    fakeEngine("echo $$ > '" + pid.string() + ".new'; mv '" + pid.string() + ".new' '" + pid.string() +
               "'\nprintf x > \"$OUTPUT\"\nexec sleep 600");
    writeFile(work / "letter.txt", "text\n");

    // SIGKILL cannot be caught, so none of the program's own cleanup runs here. Whatever ends the
    // engine has to work without it.
    auto run = shell(program() + " redact letter.txt & cli=$!; "
                     "while [ ! -e '" + pid.string() + "' ]; do sleep 0.01; done; kill -KILL $cli; wait $cli");
    // A shell reports a child that died of a signal as 128 plus its number, here 128 + 9 = 137.
    EXPECT_EQ(run.status, 128 + SIGKILL);
    auto engine = std::stoi(readFile(pid));
    EXPECT_TRUE(gone(engine));
    ::kill(engine, SIGKILL);  // whatever the outcome, leave nothing running
    EXPECT_EQ(entries(temporary).size(), 1u);  // nothing could remove it

    // This engine answers at once, so the second run finishes. The empty temporary folder below
    // then means it removed both its own folder and the one left by the killed run.
    fakeEngine("printf x > \"$OUTPUT\"; printf '{\"output\": \"%s\"}' \"$OUTPUT\"");
    auto next = cli("redact letter.txt");
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

TEST_F(CliTest, EveryCommandFirstRemovesWhatAKilledHostLeftAndNothingALiveOneHolds) {
    // One command that never redacts and one that fails on its document: the sweep must not depend
    // on a redaction taking place.
    for (const char* arguments : {"status", "redact missing.txt"}) {
        SCOPED_TRACE(arguments);
        Leftovers left(root, temporary, work);
        // The outcome is ignored on purpose, since the second command is bound to fail; only what
        // it leaves on disk counts.
        cli(arguments);
        left.expectOnlyTheLiveFolderStays();
    }
}

TEST_F(CliTest, ADocumentNameThatIsNotUtf8TravelsAsItsBytesInEveryAnswer) {
    servingInstallation();
    const std::string name = "caf\xe9.txt";  // Latin-1, as an old archive names it
    writeFile(work / name, "text\n");
    writeFile(work / "b.txt", "text\n");
    // Three forms of answer: a single document, a set in which every document succeeds, and a set
    // in which one is missing.
    for (const std::string arguments : {"redact \"$f\"", "redact \"$f\" b.txt --output-dir out", "redact \"$f\" missing.txt"}) {
        SCOPED_TRACE(arguments);
        // Copies from the round before would push the new one to a "(2)" name and fail the file
        // name check below.
        std::filesystem::remove_all(work / "out");
        std::filesystem::remove(work / "caf\xe9_pii.txt");
        // The shell builds the name from an octal escape, 351 being 0xE9 (3*64 + 5*8 + 1 = 233),
        // which keeps the script itself plain ASCII.
        auto run = shell("f=$(printf 'caf\\351.txt'); " + program() + " " + arguments);
        // The round with the missing document ends in 1, the others in 0.
        EXPECT_LE(run.status, 1) << run.err;
        std::istringstream out(run.out);
        int lines = 0;
        for (std::string line; std::getline(out, line); ++lines) {
            auto value = engine::parseBytes(line);
            ASSERT_TRUE(value.is_object()) << line;
            // A single document's answer has no "document" key, so the default lets it count as
            // ours; lines about the other document are skipped.
            if (value.value("document", name) != name) continue;
            // JSON text cannot hold the raw byte, so it is written as the lone surrogate U+DC00 +
            // 0xE9 = U+DCE9. parseBytes turns that back into the byte, which is why the path read
            // from the answer opens the real file.
            EXPECT_NE(line.find("caf\\udce9"), std::string::npos) << line;
            auto output = std::filesystem::path(value["output"].get<std::string>());
            EXPECT_EQ(output.filename(), "caf\xe9_pii.txt");
            EXPECT_EQ(readFile(output), "redacted copy");
        }
        // Only the single-document form has no literal ".txt" in its arguments; it prints one
        // line, the two sets print one per document.
        EXPECT_EQ(lines, arguments.find(".txt") == std::string::npos ? 1 : 2) << run.out;
    }
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

TEST_F(CliTest, DoubleDashEndsTheOptions) {
    // The engine writes the name it was given into the copy, so the copy's text shows which
    // document reached it.
    fakeEngine("printf '%s' \"$INPUT\" > \"$OUTPUT\"; printf '{\"output\": \"%s\"}' \"$OUTPUT\"");
    writeFile(work / "--x.txt", "text\n");
    auto run = cli("redact --language de -- --x.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(work / "--x_pii.txt"), "--x.txt");
    // After --, what looks like an option is one more document.
    writeFile(work / "--output", "text\n");
    ASSERT_EQ(cli("redact -- --output").status, 0);
    EXPECT_EQ(readFile(work / "--output_pii"), "--output");
}

TEST_F(CliTest, UnusableDestinationIsToldBeforeTheRedactionRuns) {
    // The engine creates this file as soon as it has read a request, so its absence at the end
    // proves that no refusal came after a redaction had begun.
    auto ran = scratch.path() / "ran";
    fakeEngine("touch '" + ran.string() + "'; printf x > \"$OUTPUT\"; printf '{\"output\": \"%s\"}' \"$OUTPUT\"");
    writeFile(work / "letter.txt", "text\n");
    writeFile(work / "taken.txt", "mine");
    // In turn: the file exists, its folder does not, and its extension differs from the
    // original's.
    const std::pair<std::string, std::string> refusals[] = {
        {"--output taken.txt", "A file already exists at this location. Choose a different name or folder.\n"},
        {"--output missing/out.txt",
         "Could not save the redacted file. Check folder permissions and available disk space, then retry.\n"},
        {"--output out.md", "Save the redacted document with the same file extension as the original.\n"},
    };
    for (const auto& [arguments, message] : refusals) {
        auto run = cli("redact letter.txt " + arguments);
        EXPECT_EQ(run.status, 1) << arguments;
        EXPECT_EQ(run.err, message) << arguments;
    }
    EXPECT_FALSE(std::filesystem::exists(ran));
    EXPECT_EQ(readFile(work / "taken.txt"), "mine");
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

TEST_F(CliTest, ConcurrentRunsEachSeeACompleteEngine) {
    // Every run finds the scripts of another version on disk and puts its own in place
    // while the others already run theirs; each engine checks every script it would import.
    const auto source = std::filesystem::path(DEZA_SOURCE_DIR) / "python";
    // Plants a stale file at the path of each Python script, so every run has something to replace
    // and a reader could catch a mixture of old and new.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source))
        if (entry.is_regular_file() && entry.path().extension() == ".py") {
            const auto copy = root / "engine" / entry.path().lexically_relative(source);
            std::filesystem::create_directories(copy.parent_path());
            writeFile(copy, "# another version\n");
        }
    // The second argument is the path of the script being run, so its folder is the engine folder
    // in use. Each engine compares the scripts there with the sources five times over; a script
    // that differs or is absent ends it with status 3, and no copy is made.
    fakeEngine(std::string("cd \"$(dirname \"$2\")\"\n"
                           "for round in 1 2 3 4 5; do for f in bridge.py $(find zara_deroru -name '*.py'); do\n"
                           "  cmp -s \"$f\" \"") + DEZA_SOURCE_DIR + "/python/$f\" || { echo \"torn $f\" >&2; exit 3; }\n"
               "done; done\n"
               "printf x > \"$OUTPUT\"; printf '{\"output\": \"%s\"}' \"$OUTPUT\"");
    constexpr int runs = 6;
    std::string script;
    for (int i = 0; i < runs; ++i) {
        writeFile(work / ("doc" + std::to_string(i) + ".txt"), "text\n");
        // Each run goes to the background so that they overlap. Their answers are dropped and
        // their errors gathered in one file, opened for appending so that no run wipes out
        // another's.
        script += program() + " redact doc" + std::to_string(i) + ".txt > /dev/null 2>> errors & ";
    }
    // The errors are printed ahead of the count, so the output equals "6" and a newline only if
    // every run saved its copy and none complained.
    auto run = shell(script + "wait; cat errors 2>/dev/null; ls | grep -c _pii");
    EXPECT_EQ(run.out, std::to_string(runs) + "\n") << run.err;
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

// One command line and its expected answer. The text need only occur somewhere in the stream, and
// a stream other than "out" means standard error.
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

// Status 2 marks a command line that is malformed, 1 a well-formed one that is refused, 0 a
// request for help. No a.txt or b.txt exists, so each answer must come before the document is
// looked at. The last row also shows that language codes are case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    CliTest, CliUsageTest,
    testing::Values(Usage{"--help", 0, "out", "Usage: deza-redact-cli"},
                    Usage{"redact --help", 0, "out", "redact DOCUMENT [--language CODE] [--output PATH]"},
                    Usage{"", 2, "err", "Usage"}, Usage{"frobnicate", 2, "err", "unknown command: frobnicate"},
                    Usage{"redact", 2, "err", "redact needs a DOCUMENT"},
                    Usage{"redact a.txt --language", 2, "err", "--language needs a value"},
                    Usage{"redact a.txt b.txt --output o.txt", 2, "err", "unexpected argument: b.txt"},
                    Usage{"redact a.txt --output-dir out --output o.txt", 2, "err", "unexpected argument: a.txt"},
                    Usage{"redact a.txt b.txt --jobs 0", 2, "err", "--jobs needs a positive number"},
                    Usage{"redact a.txt --jobs two", 2, "err", "--jobs needs a positive number"},
                    Usage{"redact a.txt b.txt --keep Anna", 2, "err",
                          "--findings, --keep, --also, their files and --decisions take one DOCUMENT"},
                    Usage{"status extra", 2, "err", "status takes no arguments"},
                    Usage{"redact a.txt --language EN", 1, "err", "Choose a supported document language."}));

TEST_F(CliTest, RedactKeepsAndAddsValuesAndWritesTheFindingsPrivately) {
    useRealEngine();
    writeFile(work / "letter.txt", "Dear John Smith,\nsee you in London. Porthos too.\n");
    // Says the same as the options in the first round, so both rounds must give the same copy. The
    // spellings differ in case from the letter on purpose: values match regardless of case.
    writeFile(work / "decisions.json", R"({"keep": ["london"], "also": [{"value": "PORTHOS", "kind": "PERSON"}, {"value": "dear", "kind": "ORG"}]})");
    for (const std::string decisions : {"--keep london --also PORTHOS --also dear=org", "--decisions decisions.json"}) {
        SCOPED_TRACE(decisions);
        // The second round would otherwise be refused for the existing findings file, and its copy
        // would get a numbered name.
        std::filesystem::remove(work / "letter_pii.txt");
        std::filesystem::remove(work / "found.json");
        auto run = cli("redact letter.txt --findings found.json " + decisions);
        ASSERT_EQ(run.status, 0) << run.err;
        // An added value without a kind counts as a person, so Porthos becomes PERSON_2 after John
        // Smith. London stays because it was kept.
        EXPECT_EQ(readFile(work / "letter_pii.txt"), "[ORG_1] [PERSON_1],\nsee you in London. [PERSON_2] too.\n");
        auto answer = nlohmann::json::parse(run.out);
        // Comparing the whole object proves that nothing else is printed. One value was kept
        // (London) and two were added (Porthos and Dear), so PERSON counts both John Smith and
        // Porthos.
        EXPECT_EQ(answer, (nlohmann::json{{"output", (work / "letter_pii.txt").string()},
                                          {"counts", {{"ORG", 1}, {"PERSON", 2}}},
                                          {"warnings", nlohmann::json::array()},
                                          {"changes", {{"kept", 1}, {"added", 2}}}}));

        // The findings are the run's, before the decisions.
        EXPECT_EQ(permissions(work / "found.json"), 0600u);
        auto found = nlohmann::json::parse(readFile(work / "found.json"));
        EXPECT_EQ(found["values"][0]["value"], "John Smith");
        // London is still listed although it was kept. "Dear John Smith," and its line break fill
        // 0 to 16 and "see you in " fills 17 to 27, so London starts at 28 and ends before 34.
        EXPECT_EQ(found["values"][1]["occurrences"], nlohmann::json::parse(R"([{"unit": 0, "start": 28, "end": 34}])"));
        EXPECT_EQ(entries(temporary), std::vector<std::string>{});
    }
}

TEST_F(CliTest, TheStandingListsAndValueFilesApplyWithoutAnyValueOnTheCommandLine) {
    useRealEngine();
    writeFile(work / "letter.txt", "Dear John Smith,\nsee you in London. Porthos too, with Aramis.\n");
    // An entry without a kind, like porthos, is redacted as a person; London names its kind in
    // lower case.
    ASSERT_TRUE(engine::writeValueList(root, engine::ValueList::always, "porthos\nLondon=location\n"));
    ASSERT_TRUE(engine::writeValueList(root, engine::ValueList::never, "JOHN SMITH\n"));
    // The surrounding blanks and the empty line must be ignored, or the value would not match
    // London in the letter.
    writeFile(work / "keep.txt", "  London \n\n");
    struct Case {
        std::string arguments;
        std::string copy;
    };
    // Each round changes one thing against the same lists. John Smith stays readable throughout
    // because the never list holds him, although the engine finds him by itself.
    for (const auto& [arguments, copy] : std::vector<Case>{
             // The lists alone, with no decisions given.
             {"", "Dear John Smith,\nsee you in [LOCATION_1]. [PERSON_1] too, with Aramis.\n"},
             // The document's own decisions win over the lists; values come from a file or stdin.
             {"--keep-file keep.txt", "Dear John Smith,\nsee you in London. [PERSON_1] too, with Aramis.\n"},
             {"--also-file - < aramis.txt",
              "Dear John Smith,\nsee you in [LOCATION_1]. [PERSON_1] too, with [ORG_1].\n"},
         }) {
        SCOPED_TRACE(arguments);
        writeFile(work / "aramis.txt", "aramis=org\n");
        std::filesystem::remove(work / "letter_pii.txt");
        auto run = cli("redact letter.txt " + arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readFile(work / "letter_pii.txt"), copy);
        // No value reaches the terminal, whatever the lists hold.
        for (const char* value : {"Porthos", "London", "John", "Aramis"}) EXPECT_EQ(run.out.find(value), std::string::npos);
        // The lists hold personal values themselves, so only their owner may read the files or
        // enter the folder.
        EXPECT_EQ(permissions(engine::valueListPath(root, engine::ValueList::always)), 0600u);
        EXPECT_EQ(permissions(root / "lists"), 0700u);
    }
    // Every document of a set, each saved unseen.
    writeFile(work / "other.txt", "Porthos wrote to John Smith.\n");
    std::filesystem::create_directory(work / "out");
    auto set = cli("redact letter.txt other.txt --output-dir out --jobs 2");
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(readFile(work / "out" / "letter_pii.txt"),
              "Dear John Smith,\nsee you in [LOCATION_1]. [PERSON_1] too, with Aramis.\n");
    // Numbering starts afresh in each document of a set: Porthos is PERSON_1 here as well as in
    // the letter.
    EXPECT_EQ(readFile(work / "out" / "other_pii.txt"), "[PERSON_1] wrote to John Smith.\n");

    // CITY is not a known kind. The message names the file and line but does not repeat the value.
    writeFile(work / "bad.txt", "Lyon=CITY\n");
    auto refused = cli("redact letter.txt --also-file bad.txt");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "bad.txt: Line 1: a value to redact ends with =KIND, with KIND one of PERSON, LOCATION, "
                           "DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP or ORG.\n");
    // The first reader would leave nothing for the second, so asking for standard input twice is
    // refused.
    EXPECT_EQ(cli("redact letter.txt --keep-file - --also-file -").err, "standard input (-) can be read once\n");
}

TEST_F(CliTest, AddedValuesTakeEveryKindOfTheEngine) {
    useRealEngine();
    writeFile(work / "letter.txt", "Porthos, Athos and Aramis.\n");
    // The three spellings of a kind, lower, upper and mixed case, all end in the upper-case
    // placeholder.
    auto run = cli("redact letter.txt --also Porthos=id --also Athos=PLATE --also Aramis=Ip");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(work / "letter_pii.txt"), "[ID_1], [PLATE_1] and [IP_1].\n");
}

TEST_F(CliTest, UnusableFindingsOrDecisionsAreToldBeforeTheRedactionRuns) {
    auto ran = scratch.path() / "ran";
    fakeEngine("touch '" + ran.string() + "'; printf x > \"$OUTPUT\"; printf '{\"output\": \"%s\"}' \"$OUTPUT\"");
    writeFile(work / "letter.txt", "text\n");
    writeFile(work / "taken.json", "mine");
    writeFile(work / "list.json", "[\"London\"]");
    // Well-formed JSON nested 200000 arrays deep, enough to exhaust the stack of a parser that
    // recurses without limit. It has to end in the ordinary message, not a crash.
    writeFile(work / "deep.json", "{\"keep\": " + std::string(200000, '[') + std::string(200000, ']') + "}");
    // The last two rows differ from the ones above in that the file cannot be read at all: one
    // does not exist, the other is a folder.
    const std::pair<std::string, std::string> refusals[] = {
        {"--findings taken.json", "A file already exists at this location. Choose a different name or folder.\n"},
        {"--also Lyon=CITY", "--also takes VALUE=KIND, with KIND one of PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, "
                             "IBAN, CARD, ID, PLATE, IP or ORG.\n"},
        {"--decisions list.json", "The review's decisions could not be read.\n"},
        {"--decisions deep.json", "The review's decisions could not be read.\n"},
        {"--decisions missing.json", "Could not read the decisions file.\n"},
        {"--decisions .", "Could not read the decisions file.\n"},
    };
    for (const auto& [arguments, message] : refusals) {
        auto run = cli("redact letter.txt " + arguments);
        EXPECT_EQ(run.status, 1) << arguments;
        EXPECT_EQ(run.err, message) << arguments;
    }
    // Combining the two ways of deciding is a usage error, hence status 2. It is told before the
    // file is opened, since list.json alone would have given the other message.
    auto both = cli("redact letter.txt --decisions list.json --keep London");
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err, "--decisions takes the place of --keep, --also and their files\n");
    EXPECT_EQ(cli("redact letter.txt --keep").err, "--keep needs a value\n");
    EXPECT_FALSE(std::filesystem::exists(ran));
    EXPECT_EQ(readFile(work / "taken.json"), "mine");
    // No copy and no findings file may appear, not even for the runs that failed late in checking
    // their options.
    EXPECT_EQ(entries(work), (std::vector<std::string>{"deep.json", "letter.txt", "list.json", "taken.json"}));
}

TEST_F(CliTest, ASetRunsEveryDocumentOnOneWarmEngineWithItsWorkersAndFailsOnlyAfterAll) {
    // The engine refuses the document named "bad.txt".
    servingInstallation(servingEngine("       case \"$INPUT\" in *bad.txt) echo '{\"error\": \"This document is empty.\"}'; "
                                      "continue ;; esac\n"));
    std::filesystem::create_directories(work / "out");
    std::vector<std::string> names{"a.txt", "b.md", "taken.txt", "bad.txt", "c.txt"};
    for (const auto& name : names) writeFile(work / name, "text\n");
    writeFile(work / "out" / "taken_pii.txt", "mine");

    auto run = cli("redact a.txt b.md taken.txt bad.txt c.txt --output-dir out --jobs 2");
    // One failed document is enough for status 1, yet the checks below show that c.txt, which
    // comes after it, was still saved.
    EXPECT_EQ(run.status, 1) << run.err;
    std::map<std::string, nlohmann::json> lines;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) {
        auto value = nlohmann::json::parse(line);
        lines[value["document"]] = value;
    }
    // Checked before any lookup, because the map's [] would quietly add an empty entry for a
    // document that was never answered.
    ASSERT_EQ(lines.size(), names.size()) << run.out;
    // In the order given.
    std::vector<std::string> order;
    // The output is read a second time because the map sorts its keys and has lost the order of
    // the lines.
    std::istringstream printed(run.out);
    for (std::string line; std::getline(printed, line);) order.push_back(nlohmann::json::parse(line)["document"]);
    EXPECT_EQ(order, names);
    EXPECT_EQ(lines["bad.txt"]["error"], "This document is empty.");
    // A name taken in the folder is never replaced: the copy gets the next free one.
    EXPECT_EQ(readFile(work / "out" / "taken_pii.txt"), "mine");
    EXPECT_EQ(lines["taken.txt"]["output"], (work / "out" / "taken_pii (2).txt").string());
    for (const auto* name : {"a", "c"})
        EXPECT_EQ(lines[std::string(name) + ".txt"]["output"], (work / "out" / (std::string(name) + "_pii.txt")).string());
    // Nothing is saved for bad.txt, and the fifth entry is the file that was there before.
    EXPECT_EQ(entries(work / "out"),
              (std::vector<std::string>{"a_pii.txt", "b_pii.md", "c_pii.txt", "taken_pii (2).txt", "taken_pii.txt"}));
    // One warm engine, its pipeline on the two workers asked for.
    std::istringstream log(readFile(this->log()));
    std::vector<std::string> starts;
    for (std::string line; std::getline(log, line);)
        if (line.starts_with("arguments ")) starts.push_back(line.substr(line.find("--serve")));
    // Each start of an engine logs one arguments line, so a single entry means one engine served
    // all five documents. The text is cut at --serve to leave out whatever comes before it.
    EXPECT_EQ(starts, std::vector<std::string>{"--serve --workers 2"});
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

TEST_F(CliTest, AMissingOutputFolderIsMadeAsMkdirWouldAndAMissingDocumentIsToldAsMissing) {
    useRealEngine();
    writeFile(work / "a.txt", "text\n");
    // A nested relative folder, whose parent must be made too, and an absolute one.
    const std::pair<std::string, std::string> sets[] = {
        {"a.txt missing.txt --output-dir new/out", "new/out"},
        {"a.txt missing.txt --output-dir " + (work / "abs").string(), "abs"},
    };
    for (const auto& [arguments, folder] : sets) {
        SCOPED_TRACE(arguments);
        // The umask belongs to this shell and its children only. Under it a new folder gets 0777
        // without 027, which is the 0750 expected below.
        auto run = shell("umask 027; " + program() + " redact " + arguments);
        EXPECT_EQ(run.status, 1) << run.err;
        std::map<std::string, nlohmann::json> lines;
        std::istringstream out(run.out);
        for (std::string line; std::getline(out, line);) {
            auto value = nlohmann::json::parse(line);
            lines[value["document"]] = value;
        }
        EXPECT_EQ(lines["a.txt"]["output"], (work / folder / "a_pii.txt").string());
        EXPECT_EQ(lines["missing.txt"]["error"], "Choose an existing document file. Linked files are not supported.");
        EXPECT_EQ(permissions(work / folder), 0750u);
    }
    // Alone, beside itself in a folder that does not exist, a missing document is told as missing too.
    EXPECT_EQ(cli("redact gone/missing.txt").err, "Choose an existing document file. Linked files are not supported.\n");
}

TEST_F(CliTest, AnOutputFolderThatCannotBeMadeIsToldOnceByName) {
    servingInstallation();
    writeFile(work / "a.txt", "text\n");
    writeFile(work / "file", "in the way");
    // The first name is a regular file itself; the second has that file where a parent folder
    // would have to be.
    for (const char* folder : {"file", "file/sub"}) {
        SCOPED_TRACE(folder);
        auto run = cli(std::string("redact a.txt missing.txt --output-dir ") + folder);
        EXPECT_EQ(run.status, 1);
        // Although the set has two documents, there is no line for either: the folder is settled
        // before any document is answered.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string("Could not create the output folder \"") + folder +
                               "\". Choose another folder, then retry.\n");
    }
    EXPECT_FALSE(std::filesystem::exists(log()));  // no engine started
}

TEST_F(CliTest, SamePlaceholdersCarryEachAnswersTableIntoTheNextRequestInOrder) {
    // Notes each request and answers with a table that counts them.
    servingInstallation("n=0\n"
                        "while read -r REQUEST; do n=$((n+1)); printf '%s\\n' \"$REQUEST\" >> \"$LOG\"\n"
                        "  OUTPUT=$(printf '%s\\n' \"$REQUEST\" | sed -n 's/.*\"output\": \"\\([^\"]*\\)\".*/\\1/p')\n"
                        "  printf x > \"$OUTPUT\"\n"
                        "  printf '{\"output\": \"%s\", \"counts\": {}, \"warnings\": [], "
                        "\"placeholders\": {\"serials\": {\"PERSON\": %d}}}\\n' \"$OUTPUT\" \"$n\"\n"
                        "done\n");
    for (const auto* name : {"a.txt", "b.txt", "c.txt"}) writeFile(work / name, "text\n");

    // Two jobs are allowed, yet the requests must still go one after another, since each needs the
    // table from the previous answer.
    auto run = cli("redact a.txt b.txt c.txt --same-placeholders --jobs 2");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> requests;
    std::istringstream logged(readFile(log()));
    for (std::string line; std::getline(logged, line);) requests.push_back(line);
    ASSERT_EQ(requests.size(), 3U);
    // The first request starts with an empty table; b.txt gets the 1 answered for a.txt, and c.txt
    // the 2 answered for b.txt. The inner spacing differs from the engine's answer because the
    // table is written anew.
    const std::pair<const char*, const char*> expected[] = {
        {"a.txt", R"("placeholders": {})"},
        {"b.txt", R"("placeholders": {"serials":{"PERSON":1}})"},
        {"c.txt", R"("placeholders": {"serials":{"PERSON":2}})"},
    };
    for (std::size_t at = 0; at < 3; ++at) {
        EXPECT_NE(requests[at].find(std::string(R"("input": ")") + expected[at].first + '"'), std::string::npos)
            << requests[at];
        EXPECT_NE(requests[at].find(expected[at].second), std::string::npos) << requests[at];
    }
    // The table holds the values found: it is never printed.
    EXPECT_EQ(run.out.find("placeholders"), std::string::npos) << run.out;
    // Only the copies are added: the table is not left in a file beside them either.
    EXPECT_EQ(entries(work), (std::vector<std::string>{"a.txt", "a_pii.txt", "b.txt", "b_pii.txt", "c.txt", "c_pii.txt"}));
}
