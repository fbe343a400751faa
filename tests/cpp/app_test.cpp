// The bound App: startup, its gates, shutdown, and calls arriving as JSON.
#include <algorithm>
#include <chrono>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/bindings.hpp"
#include "engine/json_bytes.hpp"
#include "app_fixture.hpp"
#include "expected_printer.hpp"

using namespace testing_support;
using namespace std::chrono_literals;

// A startup given an error instead of a folder remembers its text, and the calls that need the
// engine hand it back unchanged. RevealDocument answers with its own condition, since nothing has
// been saved. CancelSetup and DiscardRedaction return nothing to check, so here they only have to
// come through without a data folder.
TEST_F(AppTest, WithoutADataFolderTheEngineGatesFailAndTheRestStillWork) {
    startWithoutDataFolder();
    EXPECT_EQ(app.Status().error(), noDataFolder);
    EXPECT_EQ(app.Setup().error(), noDataFolder);
    EXPECT_EQ(app.Redact(document("a.txt").string(), "en").error(), noDataFolder);
    EXPECT_EQ(app.SaveRedactedFile((documents / "b.txt").string()).error(), noDataFolder);
    EXPECT_EQ(app.ReviewRedaction("").error(), noDataFolder);
    EXPECT_EQ(app.RevealDocument().error(), redactFirst);
    app.CancelSetup();
    app.DiscardRedaction();
    EXPECT_EQ(app.SelectDocuments(), std::vector<std::string>{"/chosen/file.txt"});
    EXPECT_EQ(app.SelectOutput("/x/y.md"), std::string("/chosen/file.txt"));
    // One dialog from SelectDocuments and one from SelectOutput; the gated calls before them
    // opened none.
    EXPECT_EQ(shell.dialogs.size(), 2u);
    app.shutdown();
    EXPECT_FALSE(std::filesystem::exists(root));
}

// Starting and asking for the status must not create the data folder: Status names the path it was
// given and reports not ready. After shutdown the temporary folder is empty as well.
TEST_F(AppTest, StartupAndStatusTouchNothingOnDisk) {
    start();
    EXPECT_FALSE(std::filesystem::exists(root));
    auto status = app.Status();
    ASSERT_TRUE(status) << status.error();
    EXPECT_FALSE(status->Ready);
    EXPECT_EQ(status->DataDirectory, root.string());
    app.shutdown();
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

// The leftovers must be in place before start(), because startup is what clears them away.
TEST_F(AppTest, StartupRemovesWhatAKilledHostLeftAndNothingALiveOneHolds) {
    Leftovers left(root, temporary, documents);
    start();
    left.expectOnlyTheLiveFolderStays();
}

// Saving a copy is what makes RevealDocument work, and the next successful redaction takes that
// away again until its own copy is saved. The steps build on each other, so their order matters.
TEST_F(AppTest, RevealNeedsASavedCopySinceTheLastRedaction) {
    start();
    EXPECT_EQ(app.RevealDocument().error(), redactFirst);
    auto saved = redactAndSave();
    EXPECT_TRUE(app.RevealDocument());
    ASSERT_EQ(shell.revealed.size(), 1u);
    EXPECT_EQ(shell.revealed[0], saved);

    // A failed redaction keeps the copy saved before; a successful one forgets it.
    fakePython("echo '{\"error\": \"Choose a supported document.\"}'");
    EXPECT_EQ(app.Redact(document("other.txt").string(), "en").error(), "Choose a supported document.");
    EXPECT_TRUE(app.RevealDocument());
    fakeEngine();
    ASSERT_TRUE(app.Redact(document("third.txt").string(), "en"));
    EXPECT_EQ(app.RevealDocument().error(), redactFirst);
    // Still two, from the two successful calls: the refused one did not reach the shell.
    EXPECT_EQ(shell.revealed.size(), 2u);
}

// Until it is saved, a redaction lives in one folder of its own below the temporary folder,
// holding the redacted text and the findings. Shutdown has to remove that folder with both files.
TEST_F(AppTest, ShutdownDiscardsTheUnsavedCopy) {
    start();
    fakeEngine("printf 'found' > \"$(field findings)\"");
    ASSERT_TRUE(app.Redact(document("letter.txt").string(), "en"));
    ASSERT_EQ(entries(temporary).size(), 1u);
    EXPECT_EQ(entries(temporary / entries(temporary)[0]), (std::vector<std::string>{"findings.json", "redacted.txt"}));
    app.shutdown();
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

// Redact blocks until its engine ends, so it runs on a second thread while this one shuts the app
// down. Shutdown has to end the process first and then clear its folder; the waiting Redact
// reports a cancellation, not a failure of the engine.
TEST_F(AppTest, ShutdownStopsARunningEngineBeforeDiscarding) {
    start();
    // exec puts sleep in the place of the shell, so the process id written just before is that of
    // the process that must be gone at the end.
    fakeEngine("echo $$ > \"$LOG.pid\"; exec sleep 60");
    std::thread redaction([&] {
        EXPECT_EQ(app.Redact(document("letter.txt").string(), "en").error(),
                  "Redaction cancelled. You can start it again at any time.");
    });
    // The process id file shows that the engine is running. Without this wait, shutdown could come
    // before the redaction had started and the test would prove nothing about stopping it.
    ASSERT_TRUE(appears(log().string() + ".pid"));
    auto started = std::chrono::steady_clock::now();
    app.shutdown();
    redaction.join();
    // Well below the 60 seconds the engine would sleep, so a pass means it was stopped and not
    // merely waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
    EXPECT_TRUE(gone(std::stoi(readFile(log().string() + ".pid"))));
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

// The app works under a context of its own, derived from the one the shell passes in. Shutdown
// ends the app's, so a later Redact fails even with a working engine in place, while the shell's
// context stays usable.
TEST_F(AppTest, ShutdownEndsTheContextOfLaterWork) {
    start();
    app.shutdown();
    fakeEngine();
    EXPECT_FALSE(app.Redact(document("letter.txt").string(), "en"));
    EXPECT_FALSE(shellContext.ended());
}

// Each stage that setup enters sends one setup:progress event with its name and percentage. The
// failure comes at the third stage, so three events are expected and nothing after 25 percent.
TEST_F(AppTest, SetupProgressBecomesOneEventPerStage) {
    start();
    // An installed tool that fails: setup stops at the document engine's installation,
    // without any download.
    fakePython("exit 0");
    std::filesystem::create_directories(root / "tools");
    writeFile(root / "tools" / "uv", "#!/bin/sh\nexit 2\n");
    ::chmod((root / "tools" / "uv").c_str(), 0700);
    EXPECT_EQ(app.Setup().error(),
              "Could not install the document engine. Check your internet connection and retry setup.");
    // Builds the pair of event name and JSON payload in the form the fake shell records it.
    auto event = [](const char* stage, int percent) {
        return std::pair<std::string, nlohmann::json>("setup:progress", {{"stage", stage}, {"percent", percent}});
    };
    // Comparing the whole list also checks the order and that no stage is announced twice.
    EXPECT_EQ(shell.events, (std::vector{event("Downloading setup tools", 3),
                                         event("Installing private Python runtime", 12),
                                         event("Installing the document engine", 25)}));
}

// The open and the save dialog remember separate folders. Choosing or redacting a document moves
// the first, saving a copy moves the second. The steps below share one app, so each expectation
// depends on the calls before it.
TEST_F(AppTest, DialogsStartWhereTheUserLastWas) {
    start();
    fakeEngine();
    auto letters = scratch.path() / "letters";
    auto copies = scratch.path() / "copies";
    std::filesystem::create_directories(letters);
    std::filesystem::create_directories(copies);
    auto lastDialog = [&] { return shell.dialogs.back().second; };

    // The file itself does not exist; only the folder of the answer is remembered.
    shell.dialogAnswer = (letters / "a.txt").string();
    ASSERT_TRUE(app.SelectDocuments());
    // The folder is read when the dialog opens, before its answer counts, so the first dialog has
    // none to offer.
    EXPECT_EQ(lastDialog().defaultFolder, "");
    shell.dialogAnswer = std::string();  // cancelled: the folder stays
    ASSERT_TRUE(app.SelectDocuments());
    EXPECT_EQ(lastDialog().defaultFolder, letters.string());
    // Nothing saved yet: the copy goes beside its document.
    ASSERT_TRUE(app.SelectOutput(document("letter.txt").string()));
    EXPECT_EQ(lastDialog().defaultFolder, documents.string());
    // The proposal is the document's stem with _pii added: letter.txt gives letter_pii.txt.
    EXPECT_EQ(lastDialog().defaultName, "letter_pii.txt");

    // A dropped document, redacted without the dialog, moves the open dialog too.
    ASSERT_TRUE(app.Redact(document("letter.txt").string(), "en"));
    // The dialog answer is still the empty one set above, so this call shows the remembered folder
    // without changing it.
    ASSERT_TRUE(app.SelectDocuments());
    EXPECT_EQ(lastDialog().defaultFolder, documents.string());
    ASSERT_TRUE(app.SaveRedactedFile((copies / "letter_pii.txt").string()));
    ASSERT_TRUE(app.SelectOutput(document("letter.txt").string()));
    EXPECT_EQ(lastDialog().defaultFolder, copies.string());
    // letter_pii.txt was just saved in that folder, so the proposal moves on to the next free
    // number.
    EXPECT_EQ(lastDialog().defaultName, "letter_pii (2).txt");

    // Folders that have gone since are not offered.
    std::filesystem::remove_all(copies);
    std::filesystem::remove_all(documents / "letter.txt");
    // Renaming the folder makes the remembered path vanish, as removing it would.
    std::filesystem::rename(documents, scratch.path() / "moved");
    // The copies folder is gone, so the save dialog falls back to the folder of the document,
    // letters, which still exists.
    ASSERT_TRUE(app.SelectOutput((letters / "b.md").string()));
    EXPECT_EQ(lastDialog().defaultFolder, letters.string());
    // The open dialog has no document to fall back on, so a vanished folder leaves its default
    // empty.
    ASSERT_TRUE(app.SelectDocuments());
    EXPECT_EQ(lastDialog().defaultFolder, "");
}

TEST_F(AppTest, ASetsLanguageIsCountedOverItsFirstDocuments) {
    start();
    // Without the marker the engine does not count as set up and would not be asked at all.
    writeMarker();
    // Each document looks written in the language its name starts with; "x" in none.
    fakePython("read -r REQUEST; printf '%s\\n' \"$REQUEST\" >> \"$LOG\"\n"
               "case \"$REQUEST\" in\n"
               "  */fr-*) echo '{\"language\": \"fr\", \"confident\": true}' ;;\n"
               "  */en-*) echo '{\"language\": \"en\", \"confident\": true}' ;;\n"
               "  *) echo '{\"language\": null, \"confident\": false}' ;;\n"
               "esac");
    struct Case {
        std::string name;
        std::vector<std::string> documents;  // names, each written in the documents folder
        std::map<std::string, int> counts;
    };
    std::vector<std::string> many;
    // 25 names, five more than are looked at, so the expected count of 20 shows where the asking
    // stops.
    for (int number = 0; number < 25; ++number) many.push_back("fr-" + std::to_string(number) + ".txt");
    const std::vector<Case> cases{
        {"mostly French", {"fr-a.txt", "en-b.txt", "fr-c.md", "x.txt", "fr-d.docx"}, {{"fr", 3}, {"en", 1}}},
        {"none confident", {"x.txt", "y.txt"}, {}},
        {"a large set, by its first twenty", many, {{"fr", 20}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The log is appended to, so it has to go before each case or the lines of the previous
        // one would be counted too.
        std::filesystem::remove(log());
        // The set arrives as one text holding a JSON array of paths, not as a list of arguments.
        nlohmann::json paths = nlohmann::json::array();
        for (const auto& name : test.documents) paths.push_back(document(name).string());
        EXPECT_EQ(app.DetectSetLanguage(paths.dump()), test.counts);
        std::istringstream asked(readFile(log()));
        // One line per document asked about: 5 for the first case, 2 for the second, and 20 of the
        // 25 in the third.
        EXPECT_EQ(std::count(std::istreambuf_iterator<char>(asked), {}, '\n'),
                  static_cast<long>(std::min<std::size_t>(test.documents.size(), 20)));
    }
    // Valid JSON that is not an array is an error, unlike a set without any confident document,
    // which gives empty counts.
    EXPECT_EQ(app.DetectSetLanguage("{}").error(), "The documents could not be read.");
}

// SelectOutput repeats the save dialog until the answer is a free name, a cancellation or a
// failure. Each case scripts the answers in order and lists the names that the repeated dialogs
// should propose.
TEST_F(AppTest, ChoosingATakenNameBringsTheSaveDialogBackInItsFolder) {
    start();
    auto elsewhere = scratch.path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    // With taken.txt and taken (2).txt both present, the first free name after taken.txt is taken
    // (3).txt.
    writeFile(elsewhere / "taken.txt", "keep me");
    writeFile(elsewhere / "taken (2).txt", "keep me too");
    const auto free = (elsewhere / "free.txt").string();
    const auto taken = (elsewhere / "taken.txt").string();
    const auto takenToo = (elsewhere / "taken (2).txt").string();

    struct Case {
        std::string name;
        std::vector<engine::Outcome<std::string>> answers;
        engine::Outcome<std::string> chosen;
        std::vector<std::string> proposedAgain;  // the name each dialog shown again proposes
    };
    // A number already in the name counts as part of it: refusing taken (2).txt proposes taken (2)
    // (2).txt, not taken (3).txt. A cancellation comes back as an empty text and a failure as the
    // dialog's own error.
    const std::vector<Case> cases{
        {"a free name at once", {free}, free, {}},
        {"a taken name, then a free one", {taken, free}, free, {"taken (3).txt"}},
        {"a taken name, then cancel", {taken, std::string()}, std::string(), {"taken (3).txt"}},
        {"a taken name twice, then a free one", {taken, takenToo, free}, free, {"taken (3).txt", "taken (2) (2).txt"}},
        {"a dialog that fails", {std::unexpected(std::string("no display"))}, std::unexpected(std::string("no display")), {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // All cases share one fake shell, so its recorded dialogs and scripted answers are reset
        // for each.
        shell.dialogs.clear();
        shell.saveAnswers.assign(test.answers.begin(), test.answers.end());
        EXPECT_EQ(app.SelectOutput(document("letter.txt").string()), test.chosen);
        // The first dialog plus one for each refused name. It is an ASSERT because the loop below
        // indexes both lists by this count.
        ASSERT_EQ(shell.dialogs.size(), test.proposedAgain.size() + 1);
        EXPECT_EQ(shell.dialogs[0].second.title, "Save redacted file");
        // Every case starts beside the document again, although earlier ones chose names
        // elsewhere: choosing a name does not move the remembered folder, only saving there does.
        EXPECT_EQ(shell.dialogs[0].second.defaultFolder, documents.string());
        for (std::size_t again = 1; again < shell.dialogs.size(); ++again) {
            // Dialog number again was caused by the answer before it. That answer holds a value,
            // since a failure ends the loop without another dialog.
            const std::filesystem::path refused = *test.answers[again - 1];
            const auto& dialog = shell.dialogs[again].second;
            EXPECT_EQ(dialog.title, "\u201C" + refused.filename().string() + "\u201D already exists. Choose another name.");
            EXPECT_EQ(dialog.defaultFolder, elsewhere.string());
            EXPECT_EQ(dialog.defaultName, test.proposedAgain[again - 1]);
            EXPECT_EQ(dialog.patterns, std::vector<std::string>{"*.txt"});
        }
    }
    // Choosing a name writes nothing, so the file already there keeps its text.
    EXPECT_EQ(readFile(elsewhere / "taken.txt"), "keep me");
}

// The two remembered folders are kept in folders.json in the data folder and read back at startup.
// Each new App below has its own fake shell and shares only the data folder, so whatever it
// proposes must come from that file.
TEST_F(AppTest, TheDialogsFoldersAreKeptForTheNextStart) {
    auto letters = scratch.path() / "letters";
    std::filesystem::create_directories(letters);
    // Before setup has made the data folder, choosing a document creates nothing.
    start();
    shell.dialogAnswer = (letters / "a.txt").string();
    ASSERT_TRUE(app.SelectDocuments());
    EXPECT_FALSE(std::filesystem::exists(root));

    // Stands in for setup having made the data folder; from here on the folders can be written.
    std::filesystem::create_directories(root);
    redactAndSave();  // its copy goes to the documents' folder
    // Chosen after the save, so the two folders differ: letters for opening, documents for saving.
    // A mix-up of the two would show below.
    shell.dialogAnswer = (letters / "a.txt").string();
    ASSERT_TRUE(app.SelectDocuments());
    app.shutdown();
    // Readable and writable by the owner alone, since the file tells where the user's documents
    // are.
    EXPECT_EQ(std::filesystem::status(root / "folders.json").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    FakeShell later;
    app::App next = app::NewApp(later);
    next.startup(shellContext, root);
    // An empty answer cancels the dialog, so looking at the proposed folder does not change it.
    later.dialogAnswer = std::string();
    ASSERT_TRUE(next.SelectDocuments());
    EXPECT_EQ(later.dialogs.back().second.defaultFolder, letters.string());
    // The document is in letters, yet the folder of the last saved copy wins over the one beside
    // the document.
    ASSERT_TRUE(next.SelectOutput((letters / "b.txt").string()));
    EXPECT_EQ(later.dialogs.back().second.defaultFolder, documents.string());
    next.shutdown();

    // What another program left there is not taken for folders.
    writeFile(root / "folders.json", "[\"not\", \"folders\"]");
    FakeShell third;
    app::App another = app::NewApp(third);
    another.startup(shellContext, root);
    third.dialogAnswer = std::string();
    ASSERT_TRUE(another.SelectDocuments());
    EXPECT_EQ(third.dialogs.back().second.defaultFolder, "");
    another.shutdown();
}

// The engine may answer a redaction with a name for the copy, here one with the person's name
// replaced. SelectOutput proposes it for the document of the last successful redaction; in other
// cases the name is made from the document's own.
TEST_F(AppTest, TheSaveDialogProposesTheEnginesNameForTheCopyOfTheLastRedaction) {
    start();
    auto lastName = [&] { return shell.dialogs.back().second.defaultName; };
    const auto cv = document("CV_Anna_Meier.txt").string();
    fakePython(readRequest + "printf x > \"$OUTPUT\"\n"
               "printf '{\"output\": \"%s\", \"name\": \"CV_PERSON_1_pii.txt\"}\\n' \"$OUTPUT\"");
    writeMarker();
    ASSERT_TRUE(app.Redact(cv, "en"));
    // The same path as was redacted, which is what ties the engine's name to this proposal.
    ASSERT_TRUE(app.SelectOutput(cv));
    EXPECT_EQ(lastName(), "CV_PERSON_1_pii.txt");
    // Another document's copy is not the one the engine named.
    ASSERT_TRUE(app.SelectOutput(document("letter.txt").string()));
    EXPECT_EQ(lastName(), "letter_pii.txt");
    // Nor is the copy of a redaction that failed.
    fakePython(readRequest + "printf '{\"error\": \"This document is empty.\"}\\n'");
    // A failure drops the name kept from the earlier success, even for the same document, so the
    // proposal goes back to the stem with _pii.
    EXPECT_EQ(app.Redact(cv, "en").error(), "This document is empty.");
    ASSERT_TRUE(app.SelectOutput(cv));
    EXPECT_EQ(lastName(), "CV_Anna_Meier_pii.txt");
}

// closeQuestion gives the question to ask before closing, or nothing when there is nothing to
// lose. A running redaction and an unsaved copy lead to different questions; saving, discarding or
// a failed redaction ends the need to ask.
TEST_F(AppTest, ClosingAsksWhileARedactionRunsOrACopyIsUnsaved) {
    start();
    EXPECT_FALSE(app.closeQuestion());
    // The engine waits for a .go file, so the redaction runs for as long as the test needs instead
    // of for a guessed time.
    fakeEngine("echo $$ > \"$LOG.pid\"; while [ ! -e \"$LOG.go\" ]; do sleep 0.05; done");
    std::thread redaction([&] { EXPECT_TRUE(app.Redact(document("letter.txt").string(), "en")); });
    ASSERT_TRUE(appears(log().string() + ".pid"));
    // Asked while the redaction holds the Manager: the answer must not wait for it.
    auto running = app.closeQuestion();
    writeFile(log().string() + ".go", "");
    redaction.join();
    // Checked after the join, because an ASSERT that returned while the thread was still joinable
    // would end the whole test program.
    ASSERT_TRUE(running);
    EXPECT_EQ(running->question, "Stop the redaction?");
    EXPECT_EQ(running->confirm, "Stop");

    auto unsaved = app.closeQuestion();
    ASSERT_TRUE(unsaved);
    EXPECT_EQ(unsaved->question, "Discard the redacted copy?");
    EXPECT_EQ(unsaved->confirm, "Discard");
    ASSERT_TRUE(app.SaveRedactedFile((documents / "saved.txt").string()));
    EXPECT_FALSE(app.closeQuestion());

    fakeEngine();
    ASSERT_TRUE(app.Redact(document("other.txt").string(), "en"));
    EXPECT_TRUE(app.closeQuestion());
    app.DiscardRedaction();
    EXPECT_FALSE(app.closeQuestion());
    // A failed redaction leaves nothing to lose.
    fakeEngine();
    ASSERT_TRUE(app.Redact(document("third.txt").string(), "en"));
    fakePython("exit 3");
    // The copy of third.txt was never saved, but this failed redaction has replaced it, so no
    // question is left.
    EXPECT_FALSE(app.Redact(document("fourth.txt").string(), "en"));
    EXPECT_FALSE(app.closeQuestion());
}

// Adds nothing to the fixture; it groups the tests of calls by name under a heading of their own.
class BindingsTest : public AppTest {};

// The list is the whole interface open to the page, so adding, removing or moving a bound method
// has to change it here too.
TEST_F(BindingsTest, MethodsAreTheTwentySixInDeclaredOrder) {
    EXPECT_EQ(app::methodNames(),
              (std::vector<std::string>{"Status", "Setup", "CancelSetup", "SelectDocuments", "SelectFolder",
                                        "ListDocuments", "SelectOutput", "CheckDocument", "DetectSetLanguage",
                                        "Redact", "RedactInSet", "OpenFromSet", "RemoveFromSet", "ReviewRedaction",
                                        "ValueLists", "SetValueList", "PrepareEngine", "CancelRedaction",
                                        "SaveRedactedFile", "SaveAll", "DiscardRedaction", "RevealDocument", "About",
                                        "OpenUserGuide", "InterfaceLanguage", "SetInterfaceLanguage"}));
}

// Follows values through app::call in both directions: structures become objects with lower-case
// first letters, such as Ready to ready, texts stay texts, and a method without a result gives
// null.
TEST_F(BindingsTest, ValuesTravelAsJson) {
    start();
    // The empty argument list is spelled out, since empty braces would make a JSON null and not an
    // array.
    auto status = app::call(app, "Status", nlohmann::json::array());
    ASSERT_TRUE(status) << status.error();
    EXPECT_EQ(*status, (nlohmann::json{{"ready", false}, {"dataDirectory", root.string()}}));

    fakeEngine();
    auto result = app::call(app, "Redact", {document("a.txt").string(), "en"});
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(*result, (nlohmann::json{{"output", ""}, {"counts", {{"PERSON", 2}}}, {"warnings", {"w"}}}));

    // The review is the engine's answer, passed on as it is.
    fakePython(readRequest + "printf 'reviewed' > \"$OUTPUT\"\n"
               "echo '{\"output\": \"'$OUTPUT'\", \"review\": {\"values\": [{\"value\": \"Anna\"}]}}'");
    auto review = app::call(app, "ReviewRedaction", {R"({"keep": ["Anna"]})"});
    ASSERT_TRUE(review) << review.error();
    EXPECT_EQ(*review, nlohmann::json::parse(R"({"values": [{"value": "Anna"}]})"));

    // The standing lists travel as their texts, kept as the data folder keeps them.
    ASSERT_TRUE(app::call(app, "SetValueList", {"always", " Porthos\nrue haute=location"}));
    EXPECT_EQ(app::call(app, "ValueLists", nlohmann::json::array()),
              (nlohmann::json{{"always", "Porthos\nrue haute=LOCATION\n"}, {"never", ""}}));
    EXPECT_EQ(app::call(app, "SetValueList", {"sometimes", "x"}).error(),
              "Choose the list of values always or never to redact.");
    // 201 characters, one more than the limit; the message names the line so that the user can
    // find it.
    EXPECT_EQ(app::call(app, "SetValueList", {"never", std::string(201, 'x')}).error(),
              "Line 1: a value has 1 to 200 characters.");

    auto nothing = app::call(app, "DiscardRedaction", nlohmann::json::array());
    ASSERT_TRUE(nothing);
    EXPECT_TRUE(nothing->is_null());
    EXPECT_EQ(app::call(app, "SelectOutput", {"/a/b.txt"}), nlohmann::json("/chosen/file.txt"));
}

TEST_F(BindingsTest, APathThatIsNotUtf8GoesToThePageAndComesBackAsItsBytes) {
    start();
    auto name = document("caf\xe9.txt").string();
    shell.dialogAnswer = name;
    // The page reads the answer as JavaScript does, and sends the path back inside its own
    // JSON text, as JSON.stringify writes both.
    auto chosen = engine::dumpBytes(*app::call(app, "SelectDocuments", nlohmann::json::array()));
    // Cuts the last five bytes, E9 and .txt, and puts the escape in their place as plain
    // characters.
    auto escaped = name.substr(0, name.size() - 5) + "\\udce9.txt";
    EXPECT_EQ(chosen, "[\"" + escaped + "\"]");
    // ListDocuments takes a JSON text inside the message, so the escape is wrapped twice:
    // parseBytes undoes the outer layer and the method itself the inner one.
    auto page = nlohmann::json{{"method", "ListDocuments"}, {"args", {"[\"" + escaped + "\"]"}}};
    auto message = engine::parseBytes(page.dump());
    ASSERT_TRUE(message.is_object());
    auto listed = app::call(app, message["method"].get<std::string>(), message["args"]);
    ASSERT_TRUE(listed) << listed.error();
    EXPECT_EQ((*listed)["documents"], nlohmann::json::array({name}));

    fakeEngine();
    // Here the escape stands directly in the message, so parseBytes alone has to turn it back into
    // the byte.
    message = engine::parseBytes(R"({"method": "Redact", "args": [")" + escaped + R"(", "en"]})");
    ASSERT_TRUE(app::call(app, message["method"].get<std::string>(), message["args"]));
}

// Errors pass through app::call without a prefix or rewording, whether they come from the data
// folder gate, the app's own conditions or the desktop's dialog.
TEST_F(BindingsTest, FailuresCarryTheMethodsTextUnchanged) {
    startWithoutDataFolder();
    EXPECT_EQ(app::call(app, "Setup", nlohmann::json::array()).error(), noDataFolder);
    EXPECT_EQ(app::call(app, "RevealDocument", nlohmann::json::array()).error(), redactFirst);
    // A language guess only preselects, so without one the answer is empty, not a failure.
    EXPECT_EQ(app::call(app, "CheckDocument", {"/a.txt"}), (nlohmann::json{{"language", ""}, {"problem", ""}}));
    shell.dialogAnswer = std::unexpected(std::string("default directory '/gone' does not exist"));
    EXPECT_EQ(app::call(app, "SelectOutput", {"/gone/x.txt"}).error(), "default directory '/gone' does not exist");
}

// The name, the number of arguments and their types are checked before a method runs.
TEST_F(BindingsTest, MalformedCallsRunNothing) {
    start();
    struct Case {
        std::string method;
        nlohmann::json arguments;
        std::string error;
    };
    // Numbers and flags are not converted: 42 is no text and "true" is no flag. startup and
    // shutdown are public members of App but not bound, so the page cannot call them.
    const std::vector<Case> cases{
        {"Redact", {"a.txt"}, "App.Redact takes 2 arguments, got 1."},
        {"Status", {"extra"}, "App.Status takes 0 arguments, got 1."},
        {"SelectOutput", {42}, "Argument 1 of App.SelectOutput must be a text."},
        {"SelectOutput", nlohmann::json::object(), "App.SelectOutput takes 1 arguments, got 0."},
        {"RedactInSet", {"a.txt", "en", "true"}, "Argument 3 of App.RedactInSet must be a flag."},
        {"RedactInSet", {"a.txt", true, true}, "Argument 2 of App.RedactInSet must be a text."},
        {"startup", nlohmann::json::array(), "App.startup is not a method of the application."},
        {"shutdown", nlohmann::json::array(), "App.shutdown is not a method of the application."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        EXPECT_EQ(app::call(app, c.method, c.arguments).error(), c.error);
    }
    // The malformed SelectOutput calls were refused before a dialog could open.
    EXPECT_TRUE(shell.dialogs.empty());
}

// --- About and the user guide ------------------------------------------------------------

class AboutTest : public AppTest {};

// app::describe looks for the documents relative to the program's path, so each case builds a
// small tree around usr/bin/deza-redact. The package's folder wins; otherwise the licences come
// from packaging one level above the program's folder and the guide from beside the program.
TEST_F(AboutTest, DocumentsAreFoundInThePackageLayoutElseInTheSourceTree) {
    struct Case {
        const char* name;
        std::vector<std::string> files;  // below the scratch prefix; a final "/" makes a folder
        std::string licences;
        std::string guide;
    };
    const std::string doc = "usr/share/doc/deza-redact/";
    // The package case also has a guide beside the program, to show which one wins. In the last
    // case folders bear the right names, and they must not pass for files.
    const std::vector<Case> cases{
        {"package",
         {doc + "copyright", doc + "user-guide.html", "usr/bin/user-guide.html"},
         doc + "copyright",
         doc + "user-guide.html"},
        {"build folder in a source tree",
         {"usr/packaging/copyright", "usr/bin/user-guide.html", "usr/README.md"},
         "usr/packaging/copyright",
         "usr/bin/user-guide.html"},
        // The developers' README is no guide for users.
        {"neither", {"usr/README.md", doc + "user-guide.html/", "usr/packaging/copyright/"}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder prefix;
        for (const auto& file : c.files) {
            // For a name with a final slash the parent path is that folder itself, so this line
            // creates it and no file is written.
            std::filesystem::create_directories((prefix.path() / file).parent_path());
            if (!file.ends_with('/')) writeFile(prefix.path() / file, "text");
        }
        auto about = app::describe(prefix.path() / "usr/bin/deza-redact", "/data");
        // An empty expectation stays empty; joined to the prefix it would become the prefix's own
        // path.
        auto expected = [&](const std::string& file) { return file.empty() ? file : (prefix.path() / file).string(); };
        EXPECT_EQ(about.Licences, expected(c.licences));
        EXPECT_EQ(about.UserGuide, expected(c.guide));
        EXPECT_EQ(about.DataDirectory, "/data");
        EXPECT_EQ(about.Version, DEZA_VERSION);
    }
}

// Run from the build folder, the app finds the licences in the source tree and the guide beside
// the test program. Before setup the list of pipelines is empty.
TEST_F(AboutTest, TheBoundAboutNamesTheDataFolderAndTheGuideTheBuildWrote) {
    start();
    auto about = app::call(app, "About", nlohmann::json::array());
    ASSERT_TRUE(about) << about.error();
    const auto source = std::filesystem::path(DEZA_SOURCE_DIR);
    const auto build = std::filesystem::path(DEZA_BINARY_DIR);
    EXPECT_EQ(*about, (nlohmann::json{{"version", DEZA_VERSION},
                                      {"dataDirectory", root.string()},
                                      {"licences", (source / "packaging" / "copyright").string()},
                                      {"userGuide", (build / "user-guide.html").string()},
                                      {"pipelines", nlohmann::json::array()}}));

    // A second startup, now with an error, replaces the folder: About still answers and leaves the
    // folder empty.
    startWithoutDataFolder();
    EXPECT_EQ(app.About().DataDirectory, "");
}

// A guide that cannot be opened is reported with its path, so the user can open it by hand; a
// guide that was not found is reported with the place where the package puts it.
TEST_F(AboutTest, TheUserGuideOpensThroughTheShellOrSaysWhyNot) {
    start();
    ASSERT_TRUE(app.OpenUserGuide());
    EXPECT_EQ(shell.opened,
              (std::vector<std::filesystem::path>{std::filesystem::path(DEZA_BINARY_DIR) / "user-guide.html"}));

    shell.openSucceeds = false;
    EXPECT_EQ(app::openUserGuide(shell, "/usr/share/doc/deza-redact/user-guide.html").error(),
              "Could not open the user guide. It is at /usr/share/doc/deza-redact/user-guide.html.");
    EXPECT_EQ(app::openUserGuide(shell, "").error(),
              "The user guide is not installed. The package puts it in /usr/share/doc/deza-redact.");
    // The open that failed was still passed to the shell; the empty path was refused before that.
    EXPECT_EQ(shell.opened.size(), 2u);
}
