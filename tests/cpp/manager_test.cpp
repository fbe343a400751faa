/*
 * Drives the Manager with small shell scripts in place of its Python interpreter, so a test
 * decides what the installation check or the engine answers. The tests follow a document's path:
 * the marker and probe decide readiness, a run leaves a pending copy in a temporary folder, and a
 * save or discard ends it. Two things carry over between calls, the pending copy and the last
 * saved path: a refused call keeps the copy, while a failed engine run drops it. After
 * fakeEngine() a redaction can run at once; fakePython() swaps just the interpreter and leaves the
 * marker to the test.
 */
#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine_fixture.hpp"

using namespace testing_support;

namespace {

const std::string processFailed = "Could not process the document. Check setup and file permissions.";
const std::string invalidResponse = "The document engine returned an invalid response.";
const std::string redactFirst = "Redact a document first.";

}  // namespace

// --- readiness -------------------------------------------------------------------------

using ManagerStatusTest = EngineFixture;

TEST_F(ManagerStatusTest, NoDataFolderIsNotReadyAndCreatesNothing) {
    auto status = manager.Status({});
    EXPECT_FALSE(status.Ready);
    EXPECT_EQ(status.DataDirectory, root.string());
    EXPECT_FALSE(std::filesystem::exists(root));
}

TEST_F(ManagerStatusTest, ReadyMarkerAndPassingProbeMeanReady) {
    writeMarker();
    // The script logs its arguments and where its first three descriptors lead, one per line. $$
    // is the script's own pid even inside $( ), so the substitution's own pipe is not reported.
    // sed cuts pipe:[4711] down to pipe, as the number varies. The last echo answers with an empty
    // line: no pipeline is missing.
    fakePython("fds=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2 | sed 's/:.*//'); printf '%s\\n' \"$@\" \"$fds\" > \"$LOG\"; echo");
    EXPECT_TRUE(manager.Status({}).Ready);
    // The program after -c is one argument without a line break. -I keeps the user's Python
    // settings out and -B stops bytecode from being written. The last three lines say that input
    // and errors go to /dev/null and that the answer is read through a pipe.
    EXPECT_EQ(readFile(log()),
              "-I\n-B\n-c\nimport spacy, docx, lxml, phonenumbers, pikepdf, importlib.util; "
              "names=[\"en_core_web_md\",\"de_core_news_md\",\"es_core_news_md\",\"fr_core_news_md\","
              "\"it_core_news_md\"]; print(*[n for n in names if not importlib.util.find_spec(n)])\n"
              "/dev/null\npipe\n/dev/null\n");
}

class ManagerMarkerTest : public EngineFixture, public testing::WithParamInterface<const char*> {};

// The script would create the log on any start, so a missing log proves that the probe did not
// run.
TEST_P(ManagerMarkerTest, AnyOtherMarkerIsNotReadyAndStartsNoProbe) {
    writeMarker(GetParam());
    fakePython("touch \"$LOG\"");
    EXPECT_FALSE(manager.Status({}).Ready);
    EXPECT_FALSE(std::filesystem::exists(log()));
}

// The marker is compared exactly: a line break at the end, a lost last digit, an older version or
// a word more must all fail, as must an empty file.
INSTANTIATE_TEST_SUITE_P(ManagerStatusTest, ManagerMarkerTest,
                         testing::Values("1-spacy3.8.16-models3.8.0\n", "1-spacy3.8.16-models3.8.", "",
                                         "1-spacy3.8.15-models3.8.0", "1-spacy3.8.16-models3.8.0 extra",
                                         // written before the packages were locked: repaired once
                                         "1-spacy3.8.16-models3.8.0"));

TEST_F(ManagerStatusTest, FailingOrMissingInterpreterOrEndedContextIsNotReady) {
    writeMarker();
    EXPECT_FALSE(manager.Status({}).Ready);  // no interpreter at all

    fakePython("exit 1");
    EXPECT_FALSE(manager.Status({}).Ready);

    // A clean exit without output also counts as healthy: what the probe prints is the list of
    // missing pipelines.
    fakePython("exit 0");
    process::Context ended;
    ended.cancel();
    EXPECT_FALSE(manager.Status(ended).Ready);
    EXPECT_EQ(manager.Status(ended).Problem, "The installation check was stopped.");
    // The ended context spoils its own calls alone; the next check with a fresh one succeeds.
    EXPECT_TRUE(manager.Status({}).Ready);
}

struct DamageCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    const char* python;  // the stand-in interpreter's body; null: none at all
    const char* problem;
};

class ManagerDamageTest : public EngineFixture, public testing::WithParamInterface<DamageCase> {};

TEST_P(ManagerDamageTest, DamagedInstallationSaysWhatIsWrong) {
    writeMarker();
    // With null the marker stands alone, as after a runtime that was deleted later.
    if (GetParam().python) fakePython(GetParam().python);
    auto status = manager.Status({});
    EXPECT_FALSE(status.Ready);
    EXPECT_EQ(status.Problem, GetParam().problem);
}

// A failed exit means damaged packages, whatever was written to the error stream. After a clean
// exit the printed words are read as missing pipelines and joined into a sentence: three of them
// give "English, German and Italian". A word that is no known pipeline makes the answer
// unreadable.
INSTANTIATE_TEST_SUITE_P(
    ManagerStatusTest, ManagerDamageTest,
    testing::Values(
        DamageCase{"NoInterpreter", nullptr, "The private Python runtime is missing."},
        DamageCase{"ImportFails", "echo 'ModuleNotFoundError: spacy' >&2; exit 1",
                   "The document engine's packages are damaged."},
        DamageCase{"OnePipeline", "echo de_core_news_md", "Language support for German is missing."},
        DamageCase{"ThreePipelines", "echo en_core_web_md de_core_news_md it_core_news_md",
                   "Language support for English, German and Italian is missing."},
        DamageCase{"UnknownAnswer", "echo something", "The installation check gave an answer it could not read."}),
    [](const auto& info) { return std::string(info.param.name); });

// Not ready with an empty Problem asks for setup, and a filled Problem asks for repair, so these
// cases must keep it empty.
TEST_F(ManagerStatusTest, NoInstallationOrAHealthyOneHasNoProblem) {
    EXPECT_EQ(manager.Status({}).Problem, "");  // nothing set up yet: setup, not repair
    writeMarker("1-spacy3.8.15-models3.8.0");
    EXPECT_EQ(manager.Status({}).Problem, "");  // an older version's: setup again
    writeMarker();
    fakePython("echo");
    auto status = manager.Status({});
    EXPECT_TRUE(status.Ready);
    EXPECT_EQ(status.Problem, "");
}

TEST_F(ManagerStatusTest, MarkerThatIsAFolderIsNotReady) {
    std::filesystem::create_directories(root / "ready");
    // The interpreter would pass the probe, so the refusal can come only from the marker.
    fakePython("exit 0");
    EXPECT_FALSE(manager.Status({}).Ready);
}

TEST_F(ManagerStatusTest, ProgressCallsTheEmitterOnlyWhenSet) {
    std::vector<std::pair<std::string, int>> seen;
    // The emitter keeps a reference to seen, which is declared first and so outlives this Manager.
    engine::Manager reporting(root, [&](const engine::Progress& p) { seen.emplace_back(p.Stage, p.Percent); });
    reporting.progress("Checking the installation", 95);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"Checking the installation", 95}}));
    // Calling an empty std::function throws, so a Manager without an emitter must skip the call.
    manager.progress("nobody listens", 1);
    EXPECT_EQ(manager.uv(), root / "tools" / "uv");
    EXPECT_EQ(manager.python(), root / "environment" / "bin" / "python");
}

// --- redaction run ---------------------------------------------------------------------

using ManagerRedactTest = EngineFixture;

TEST_F(ManagerRedactTest, RunsTheEngineIntoAPrivateTemporaryFolder) {
    // Logs the arguments and the request it was given. The noise on the error stream must not end
    // up in the answer.
    fakeEngine("printf '%s\\n' \"$@\" \"$REQUEST\" > \"$LOG\"; echo noise >&2");
    // The extension is carried over with its case, so the engine is told to write redacted.DOCX.
    auto doc = document("Report.DOCX");
    auto result = manager.Redact({}, doc.string(), "de");
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(result->Output, "");
    EXPECT_EQ(result->Counts, (std::map<std::string, std::int64_t>{{"PERSON", 2}}));
    EXPECT_EQ(result->Warnings, std::vector<std::string>{"w"});
    EXPECT_EQ(result->Error, "");

    auto folders = entries(temporary);
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_TRUE(folders[0].starts_with("zara-deroru-"));
    auto folder = temporary / folders[0];
    EXPECT_EQ(permissions(folder), 0700u);
    // The names reach the engine on its standard input, never on its command line.
    EXPECT_EQ(readFile(log()), "-I\n" + (root / "engine" / "bridge.py").string() + "\n--serve\n{\"input\": \"" +
                                   doc.string() + "\", \"language\": \"de\", \"output\": \"" +
                                   (folder / "redacted.DOCX").string() + "\", \"findings\": \"" +
                                   (folder / "findings.json").string() + "\"}\n");
    EXPECT_TRUE(std::filesystem::exists(root / "engine" / "zara_deroru"));
}

TEST_F(ManagerRedactTest, NarrowsAWiderDataFolderBeforeTheRun) {
    fakeEngine();
    ::chmod(root.c_str(), 0755);
    // A data folder open to others does not stop the run; its mode goes from 0755 to 0700.
    ASSERT_TRUE(manager.Redact({}, document("notes.txt").string(), "en"));
    EXPECT_EQ(permissions(root), 0700u);
}

TEST_F(ManagerRedactTest, DocumentWithoutExtensionGivesTheBareNameRedacted) {
    // printf adds no line break, so the log is exactly the path and filename() can be compared as
    // it is.
    fakeEngine("printf '%s' \"$OUTPUT\" > \"$LOG\"");
    ASSERT_TRUE(manager.Redact({}, document("notes").string(), "en"));
    EXPECT_EQ(std::filesystem::path(readFile(log())).filename(), "redacted");
}

struct Refusal {
    const char* language;
    const char* path;
    const char* message;
};

class ManagerRefusalTest : public EngineFixture, public testing::WithParamInterface<Refusal> {};

// A refused request must leave things as they were. The first run's copy is still there, shown by
// its one folder and by a save that succeeds. This differs from a run in which the engine fails,
// which drops that copy.
TEST_P(ManagerRefusalTest, RefusesBeforeTouchingThePendingCopy) {
    fakeEngine();
    ASSERT_TRUE(manager.Redact({}, document("a.txt").string(), "en"));
    auto refused = manager.Redact({}, GetParam().path, GetParam().language);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), GetParam().message);
    EXPECT_EQ(entries(temporary).size(), 1u);
    EXPECT_TRUE(manager.SaveRedactedFile({}, (documents / "out.txt").string()));
}

// The first case has both a bad language and an empty path, and its message shows that the
// language is checked first. Codes must match exactly: EN and english are both refused.
INSTANTIATE_TEST_SUITE_P(
    ManagerRedactTest, ManagerRefusalTest,
    testing::Values(Refusal{"EN", "", "Choose a supported document language."},
                    Refusal{"english", "/x/a.txt", "Choose a supported document language."},
                    Refusal{"en", "", "Choose a file to redact."}));

struct EngineFailure {
    const char* script;
    std::string message;
};

class ManagerEngineFailureTest : public EngineFixture, public testing::WithParamInterface<EngineFailure> {};

TEST_P(ManagerEngineFailureTest, FailsWithItsMessageAndLeavesNoTemporaryFolder) {
    fakeEngine();
    ASSERT_TRUE(manager.Redact({}, document("a.txt").string(), "en"));
    fakePython(GetParam().script);
    auto failed = manager.Redact({}, document("b.txt").string(), "en");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), GetParam().message);
    // The copy pending from the first run went too.
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
    EXPECT_EQ(manager.SaveRedactedFile({}, (documents / "out.txt").string()).error(), redactFirst);
}

// A failed exit, a signal or no output at all gives the general message, even after a progress
// line. Output that is not a single JSON object, or has a field of the wrong type, is an invalid
// response: the count "2" is a string, and warnings may be absent but not null. An error text wins
// over an output given beside it. An output that is empty or absent means that nothing was
// produced, and spaces around the object do no harm.
INSTANTIATE_TEST_SUITE_P(
    ManagerRedactTest, ManagerEngineFailureTest,
    testing::Values(
        EngineFailure{"exit 1", processFailed},
        EngineFailure{"echo '{\"progress\": [0, 1]}'; exit 2", processFailed},
        EngineFailure{"kill -KILL $$", processFailed},
        EngineFailure{"echo starting; echo '{\"output\": \"/x\", \"counts\": {}, \"warnings\": []}'", invalidResponse},
        EngineFailure{"echo '{\"output\": \"/x\"} {}'", invalidResponse},
        EngineFailure{"true", processFailed},
        EngineFailure{"echo '[\"/x\"]'", invalidResponse},
        EngineFailure{"echo '{\"output\": \"/x\", \"counts\": {\"PERSON\": \"2\"}}'", invalidResponse},
        EngineFailure{"echo '{\"output\": \"/x\", \"warnings\": null}'", invalidResponse},
        EngineFailure{"echo '{\"error\": \"Choose a DOCX, PDF, Markdown, TXT, SRT, or VTT document.\"}'",
                      "Choose a DOCX, PDF, Markdown, TXT, SRT, or VTT document."},
        EngineFailure{"echo '{\"error\": \"Unusual \\\\u00e9ngine text\", \"output\": \"/x\"}'",
                      "Unusual \xc3\xa9ngine text"},
        EngineFailure{"echo '{\"output\": \"\", \"counts\": {}, \"warnings\": []}'",
                      "No redacted document was produced."},
        EngineFailure{"echo '  {}  '", "No redacted document was produced."}));

TEST_F(ManagerRedactTest, WithoutSetupTheAnswerSaysSetupIsNeeded) {
    const std::string needsSetup = "Redaction needs the one-time setup. Run the setup, then redact the document again.";
    // No marker: the engine is not even started.
    fakePython("touch \"$LOG\"");
    EXPECT_EQ(manager.Redact({}, document("a.txt").string(), "en").error(), needsSetup);
    EXPECT_FALSE(std::filesystem::exists(log()));
    writeMarker("1-spacy3.8.15-models3.8.0");
    EXPECT_EQ(manager.Redact({}, document("a.txt").string(), "en").error(), needsSetup);

    // A marker, but the runtime has gone since.
    writeMarker();
    // This takes the interpreter away, since it lives in environment/bin, while the marker still
    // claims a finished setup.
    std::filesystem::remove_all(root / "environment");
    EXPECT_EQ(manager.Redact({}, document("a.txt").string(), "en").error(), needsSetup);
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

TEST_F(ManagerRedactTest, UnwritableEngineFolderFailsBeforeTheRun) {
    writeMarker();
    fakePython("touch \"$LOG\"");
    // A plain file where the folder belongs makes the preparation fail even for root, whom
    // permission bits would not stop.
    writeFile(root / "engine", "in the way");
    auto failed = manager.Redact({}, document("a.txt").string(), "en");
    EXPECT_EQ(failed.error(), "Could not prepare the document engine.");
    EXPECT_FALSE(std::filesystem::exists(log()));
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

TEST_F(ManagerRedactTest, MissingTemporaryFolderFails) {
    fakeEngine();
    ::setenv("TMPDIR", (scratch.path() / "missing").c_str(), 1);
    // TMPDIR was changed after the Manager was made, so the temporary folder is looked up at the
    // run. The message names it.
    auto failed = manager.Redact({}, document("a.txt").string(), "en");
    EXPECT_EQ(failed.error(), "Could not create a temporary document in the temporary folder " +
                                  (scratch.path() / "missing").string() + ". Check the space available there.");
}

// --- save and discard ------------------------------------------------------------------

using ManagerSaveTest = EngineFixture;

TEST_F(ManagerSaveTest, SavesThePendingCopyOnceAndRemembersWhere) {
    fakeEngine();
    auto doc = document("letter.txt");
    ::chmod(doc.c_str(), 0644);
    ASSERT_TRUE(manager.Redact({}, doc.string(), "en"));
    EXPECT_EQ(manager.LastOutput(), "");

    // The path is tidied before use, so //./ is gone from the answer. The extension is compared
    // without regard to case: .TXT suits a .txt original and is kept as typed.
    auto saved = manager.SaveRedactedFile({}, documents.string() + "//./letter_pii.TXT");
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(*saved, (documents / "letter_pii.TXT").string());
    EXPECT_EQ(readFile(*saved), "redacted copy");
    // The copy does not take over the original's 0644 but stays readable by its owner alone.
    EXPECT_EQ(permissions(*saved), 0600u);
    EXPECT_EQ(manager.LastOutput(), *saved);
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
    EXPECT_EQ(entries(documents), (std::vector<std::string>{"letter.txt", "letter_pii.TXT"}));

    EXPECT_EQ(manager.SaveRedactedFile({}, (documents / "again.txt").string()).error(), redactFirst);

    // A failed run keeps the saved path; a successful one forgets it.
    fakePython("exit 1");
    EXPECT_FALSE(manager.Redact({}, doc.string(), "en"));
    EXPECT_EQ(manager.LastOutput(), *saved);
    fakeEngine();
    EXPECT_TRUE(manager.Redact({}, doc.string(), "en"));
    EXPECT_EQ(manager.LastOutput(), "");
}

TEST_F(ManagerSaveTest, RefusalsKeepThePendingCopy) {
    EXPECT_EQ(manager.SaveRedactedFile({}, "/y/out.txt").error(), redactFirst);
    fakeEngine();
    ASSERT_TRUE(manager.Redact({}, document("a.txt").string(), "en"));
    writeFile(documents / "taken.txt", "mine");

    // The pending copy comes from a .txt file, so a name without an extension is refused just like
    // .md. The last entry is used again below by its index, so its place in the list matters.
    const std::pair<std::string, std::string> refusals[] = {
        {"", "Choose where to save the redacted document."},
        {(documents / "out").string(), "Save the redacted document with the same file extension as the original."},
        {(documents / "out.md").string(), "Save the redacted document with the same file extension as the original."},
        {(documents / "taken.txt").string(), "A file already exists at this location. Choose a different name or folder."},
        {(documents / "missing" / "out.txt").string(),
         "Could not save the redacted file. Check folder permissions and available disk space, then retry."},
    };
    for (const auto& [path, message] : refusals) {
        auto refused = manager.SaveRedactedFile({}, path);
        ASSERT_FALSE(refused) << path;
        EXPECT_EQ(refused.error(), message) << path;
    }
    // An ended context makes the save fail like a folder that cannot be written. After these six
    // refusals there is no stray file, and the same copy can still be saved.
    process::Context ended;
    ended.cancel();
    EXPECT_EQ(manager.SaveRedactedFile(ended, (documents / "out.txt").string()).error(), refusals[4].second);

    EXPECT_EQ(readFile(documents / "taken.txt"), "mine");
    EXPECT_EQ(entries(documents), (std::vector<std::string>{"a.txt", "taken.txt"}));
    EXPECT_EQ(manager.LastOutput(), "");
    EXPECT_TRUE(manager.SaveRedactedFile({}, (documents / "out.txt").string()));
}

TEST_F(ManagerSaveTest, DiscardDropsThePendingCopyButNotTheSavedPath) {
    manager.DiscardRedaction();  // nothing pending: nothing happens
    fakeEngine();
    ASSERT_TRUE(manager.Redact({}, document("a.txt").string(), "en"));
    auto saved = manager.SaveRedactedFile({}, (documents / "out.txt").string());
    ASSERT_TRUE(saved);
    manager.DiscardRedaction();
    EXPECT_EQ(manager.LastOutput(), *saved);

    ASSERT_TRUE(manager.Redact({}, document("a.txt").string(), "en"));
    // Proves that there is a copy to discard; otherwise the empty folder below would say nothing.
    ASSERT_EQ(entries(temporary).size(), 1u);
    manager.DiscardRedaction();
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
    EXPECT_EQ(manager.SaveRedactedFile({}, (documents / "b.txt").string()).error(), redactFirst);
}

TEST_F(ManagerStatusTest, MarkerThatIsAFifoOrALinkIsNotReadyAndNeverHangs) {
    fakePython("exit 0");
    std::filesystem::create_directories(root);
    auto marker = root / "ready";
    ASSERT_EQ(::mkfifo(marker.c_str(), 0600), 0);
    // Opening a FIFO for reading blocks until a writer comes, so Status() runs on another thread
    // with a time limit. The future's destructor waits for that thread, so after a timeout the
    // open must be released first, or leaving the test would hang too.
    auto status = std::async(std::launch::async, [&] { return manager.Status({}); });
    if (status.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Lets the hung open return, so that the test can end.
        ::close(::open(marker.c_str(), O_WRONLY | O_NONBLOCK));
        FAIL() << "Status waited for a writer to the FIFO";
    }
    EXPECT_FALSE(status.get().Ready);

    std::filesystem::remove(marker);
    // The link leads to a valid marker, so it can be refused only for being a link.
    writeFile(scratch.path() / "elsewhere", engine::readyMarker);
    std::filesystem::create_symlink(scratch.path() / "elsewhere", marker);
    EXPECT_FALSE(manager.Status({}).Ready);
}

namespace {

// A tiny file system mounted for the test's lifetime, to see a full disk for real. Only
// where mounting is allowed (root); elsewhere the test is skipped.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const std::filesystem::path& at) : at(at) {
        std::filesystem::create_directories(at);
        // 64k is small enough to fill quickly. Without the right to mount, the call fails and
        // available() tells the test to skip.
        mounted = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=64k,mode=0700") == 0;
    }
    // MNT_DETACH takes the mount out of the tree even if a file on it is still open. The object is
    // local to the test, so this happens before the fixture's scratch folder goes.
    ~SmallFileSystem() {
        if (mounted) ::umount2(at.c_str(), MNT_DETACH);
    }
    bool available() const { return mounted; }
    // Writes into `file` until no space is left.
    void fill(const std::filesystem::path& file) const {
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        // At most sixteen blocks of 4096 bytes fit into 64k. The first loop ends when a write
        // fails, and single bytes then use up what a block could not. If the open failed, both
        // loops end at once.
        std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // The last partial block too.
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
    }

private:
    std::filesystem::path at;
    bool mounted = false;
};

}  // namespace

TEST_F(ManagerSaveTest, FullDiskNeverHidesAnExistingFileAndKeepsTheCopy) {
    SmallFileSystem stick(scratch.path() / "stick");
    if (!stick.available()) GTEST_SKIP() << "mounting a file system is not allowed here";
    writeMarker();
    // 20000 bytes fit into the 64k once the filler is gone, but not beside it. The answer gives no
    // counts or warnings, which is allowed.
    fakePython(readRequest + "head -c 20000 /dev/zero > \"$OUTPUT\"; printf '{\"output\": \"%s\"}' \"$OUTPUT\"");
    ASSERT_TRUE(manager.Redact({}, document("a.txt").string(), "en"));
    auto stickFolder = scratch.path() / "stick";
    // This file has to be written before the filler, while there is still space for it.
    writeFile(stickFolder / "taken.txt", "mine");
    stick.fill(stickFolder / "filler");

    // On a full disk a taken name must still be reported as taken, not as a lack of space, or the
    // user would free space in vain.
    auto existing = manager.SaveRedactedFile({}, (stickFolder / "taken.txt").string());
    EXPECT_EQ(existing.error(), "A file already exists at this location. Choose a different name or folder.");
    auto full = manager.SaveRedactedFile({}, (stickFolder / "new.txt").string());
    EXPECT_EQ(full.error(),
              "Could not save the redacted file. Check folder permissions and available disk space, then retry.");
    // The failed save leaves no empty or partial new.txt behind, so the same name works in the
    // retry below.
    EXPECT_EQ(entries(stickFolder), (std::vector<std::string>{"filler", "taken.txt"}));
    EXPECT_EQ(readFile(stickFolder / "taken.txt"), "mine");

    // With space freed, the same pending copy is saved.
    std::filesystem::remove(stickFolder / "filler");
    auto saved = manager.SaveRedactedFile({}, (stickFolder / "new.txt").string());
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(std::filesystem::file_size(*saved), 20000u);
}
