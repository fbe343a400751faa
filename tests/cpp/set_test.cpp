// A set of documents in the window: a copy each, opened one at a time, saved all at once.
#include <filesystem>
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/bindings.hpp"
#include "app_fixture.hpp"
#include "expected_printer.hpp"

using namespace testing_support;

namespace {

class SetTest : public AppTest {
protected:
    std::filesystem::path copies = scratch.path() / "copies";

    void SetUp() override {
        AppTest::SetUp();
        std::filesystem::create_directories(copies);
        start();
        // Each copy says which document it is the copy of; each request is noted in $LOG.
        writeMarker();
        // The same answer serves each request. The copy's text comes from the base name alone, so
        // two documents called letter.txt give equal copies and only their paths tell them apart.
        // The table in the answer names the document just handled, {"after": "a.txt"} for a.txt,
        // so the next request shows whose table it was given.
        fakePython(readRequest + "printf '%s\\n' \"$REQUEST\" >> \"$LOG\"\n"
                   "printf 'copy of %s' \"$(basename \"$INPUT\")\" > \"$OUTPUT\"\n"
                   "printf '{\"output\": \"%s\", \"counts\": {}, \"warnings\": [], "
                   "\"placeholders\": {\"after\": \"%s\"}}\\n' \"$OUTPUT\" \"$(basename \"$INPUT\")\"");
    }

    // The folder has to be there before the document is put into it. `folder` may have several
    // levels, as in "set/2024".
    std::string inFolder(const std::string& folder, const std::string& name) {
        std::filesystem::create_directories(documents / folder);
        return document(folder + "/" + name).string();
    }

    // The "placeholders" member of each request the engine got, null when there was none.
    std::vector<nlohmann::json> placeholdersSent() {
        // The default of value() is a null, so a request without the member stays distinct from
        // one with an empty table: null means no shared numbering, {} a set that is just starting.
        std::vector<nlohmann::json> sent;
        std::istringstream lines(readFile(log()));
        for (std::string line; std::getline(lines, line);)
            sent.push_back(nlohmann::json::parse(line).value("placeholders", nlohmann::json()));
        return sent;
    }
};

// Two documents share a file name, and a third file already has the name their copies would get,
// so saving has to find free names for both.
TEST_F(SetTest, EachDocumentKeepsItsCopyAndSaveAllNamesThemFreeInOneFolder) {
    auto first = inFolder("a", "letter.txt");
    auto second = inFolder("b", "letter.txt");
    auto notes = inFolder("b", "notes.md");
    for (const auto& path : {first, second, notes}) ASSERT_TRUE(app.RedactInSet(path, "en", false));
    // Redacting one again replaces its copy alone.
    ASSERT_TRUE(app.RedactInSet(second, "en", false));
    writeFile(copies / "letter_pii.txt", "already here");

    auto closing = app.closeQuestion();
    ASSERT_TRUE(closing);
    // Four redactions, but three copies: the second run on `second` replaced its own copy.
    EXPECT_EQ(closing->detail, "3 redacted copies have not been saved. Closing the window discards them.");
    // A document that was not redacted in the set has no copy to open, and asking for it leaves
    // the others as they are.
    EXPECT_EQ(app.OpenFromSet(document("other.txt").string()).error(), redactFirst);

    // The answer has to be in place before the call, since SaveAll asks the shell for the folder.
    shell.dialogAnswer = copies.string();
    auto saved = app::call(app, "SaveAll", nlohmann::json::array());
    ASSERT_TRUE(saved) << saved.error();
    // letter_pii.txt is taken, so `first` gets (2) and `second` gets (3). `second` comes last,
    // after the notes, because redacting it again moved it to the end.
    EXPECT_EQ(*saved, (nlohmann::json{{{"document", first}, {"output", (copies / "letter_pii (2).txt").string()}},
                                      {{"document", notes}, {"output", (copies / "notes_pii.md").string()}},
                                      {{"document", second}, {"output", (copies / "letter_pii (3).txt").string()}}}));
    EXPECT_EQ(shell.dialogs.back().second.title, "Choose where to save the redacted copies");
    EXPECT_EQ(readFile(copies / "letter_pii.txt"), "already here");
    EXPECT_EQ(readFile(copies / "letter_pii (3).txt"), "copy of letter.txt");
    EXPECT_EQ(readFile(copies / "notes_pii.md"), "copy of notes.md");
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
    // With all copies saved there is nothing to lose, so closing asks no question.
    EXPECT_FALSE(app.closeQuestion());
    ASSERT_TRUE(app.RevealDocument());
    // What is revealed is the last copy in the list that SaveAll returned.
    EXPECT_EQ(shell.revealed.back(), copies / "letter_pii (3).txt");
}

TEST_F(SetTest, SaveAllKeepsTheFoldersOfTheSetBelowTheFolderChosen) {
    auto top = inFolder("set", "notes.txt");
    auto dated = inFolder("set/2024", "notes.txt");
    auto deeper = inFolder("set/2024/March", "minutes.md");
    auto blocked = inFolder("set/blocked", "plan.txt");
    auto alone = inFolder("elsewhere/deep", "alone.txt");
    // This has to come before the redactions: the listing is where the app learns which folder
    // each document was found under. `set` is given as a folder, so paths below it are kept;
    // `alone` is given as a file, so its copy goes straight into the chosen folder.
    auto listed = app.ListDocuments(nlohmann::json({(documents / "set").string(), alone}).dump());
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->Documents.size(), 5u);
    for (const auto& path : listed->Documents) ASSERT_TRUE(app.RedactInSet(path, "en", false));
    // Two obstacles: a name already taken inside 2024, which leads to "notes_pii (2).txt" there,
    // and a plain file called blocked, which keeps the folder for plan.txt from being made.
    std::filesystem::create_directories(copies / "2024");
    writeFile(copies / "2024/notes_pii.txt", "already here");
    writeFile(copies / "blocked", "a file where the folder would go");

    shell.dialogAnswer = copies.string();
    auto saved = app.SaveAll();
    ASSERT_TRUE(saved) << saved.error();
    std::map<std::string, std::string> where;
    // Folds each result into one text, the path or the error, so a single comparison shows that
    // one failed copy does not stop the other four.
    for (const auto& copy : *saved) where[copy.Document] = copy.Error.empty() ? copy.Output : copy.Error;
    EXPECT_EQ(where, (std::map<std::string, std::string>{
                         {top, (copies / "notes_pii.txt").string()},
                         {dated, (copies / "2024/notes_pii (2).txt").string()},
                         {deeper, (copies / "2024/March/minutes_pii.md").string()},
                         {blocked, "Could not save the redacted file. Check folder permissions and available disk "
                                   "space, then retry."},
                         {alone, (copies / "alone_pii.txt").string()},
                     }));
    EXPECT_EQ(readFile(copies / "2024/notes_pii.txt"), "already here");
    EXPECT_EQ(readFile(copies / "2024/notes_pii (2).txt"), "copy of notes.txt");

    // A set that starts afresh forgets the folders of the one before.
    app.DiscardRedaction();
    ASSERT_TRUE(app.RedactInSet(dated, "en", false));
    shell.dialogAnswer = (scratch.path() / "fresh").string();
    std::filesystem::create_directories(scratch.path() / "fresh");
    // The same document went to 2024/ in the earlier set. Without a new listing its copy lands
    // directly in the chosen folder.
    ASSERT_EQ(app.SaveAll()->at(0).Output, (scratch.path() / "fresh/notes_pii.txt").string());
}

TEST_F(SetTest, ADocumentRemovedFromTheSetTakesItsCopyAlongAndLeavesTheOthers) {
    auto first = inFolder("set", "first.txt");
    auto second = inFolder("set/2024", "second.txt");
    ASSERT_TRUE(app.ListDocuments(nlohmann::json({(documents / "set").string()}).dump()));
    ASSERT_TRUE(app.RedactInSet(first, "en", false));
    ASSERT_TRUE(app.RedactInSet(second, "en", false));
    // Each copy waits in a private folder of its own.
    EXPECT_EQ(entries(temporary).size(), 2u);

    ASSERT_TRUE(app.RemoveFromSet(second));
    // Removing a document deletes its run folder at once, without waiting for the set to be saved
    // or discarded.
    EXPECT_EQ(entries(temporary).size(), 1u);
    EXPECT_EQ(app.OpenFromSet(second).error(), redactFirst);
    EXPECT_EQ(app.closeQuestion()->question, "Discard the redacted copy?");
    // A document without a copy, or gone already, leaves the set as it is.
    ASSERT_TRUE(app.RemoveFromSet(second));
    ASSERT_TRUE(app.RemoveFromSet(document("never.txt").string()));

    shell.dialogAnswer = copies.string();
    auto saved = app.SaveAll();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 1u);
    EXPECT_EQ(saved->front().Output, (copies / "first_pii.txt").string());
    // second.txt was the one document below 2024, so with it gone that folder must not be created.
    EXPECT_FALSE(std::filesystem::exists(copies / "2024"));
}

TEST_F(SetTest, OneCopyOfASetIsReviewedAndSavedAloneTheOthersWait) {
    auto first = document("first.txt").string();
    auto second = document("second.txt").string();
    ASSERT_TRUE(app.RedactInSet(first, "en", false));
    ASSERT_TRUE(app.RedactInSet(second, "en", false));

    ASSERT_TRUE(app.OpenFromSet(first));
    // Saving a single file takes the copy that OpenFromSet opened, not the latest one redacted,
    // which is the second.
    ASSERT_TRUE(app.SaveRedactedFile((copies / "chosen.txt").string()));
    EXPECT_EQ(readFile(copies / "chosen.txt"), "copy of first.txt");
    // The saved copy has left the set; the open one is gone with it, not replaced.
    EXPECT_EQ(app.SaveRedactedFile((copies / "again.txt").string()).error(), redactFirst);
    EXPECT_EQ(app.OpenFromSet(first).error(), redactFirst);

    // A folder that cannot take the copies leaves them waiting, each with the reason.
    shell.dialogAnswer = (copies / "missing").string();
    auto failed = app.SaveAll();
    ASSERT_TRUE(failed);
    // One result, not two: `first` left the set when it was saved on its own.
    ASSERT_EQ(failed->size(), 1u);
    EXPECT_EQ((*failed)[0].Document, second);
    EXPECT_EQ((*failed)[0].Error,
              "Could not save the redacted file. Check folder permissions and available disk space, then retry.");
    // The failed copy is still unsaved, so closing asks about it, and the later SaveAll can try
    // again.
    EXPECT_TRUE(app.closeQuestion());
    // A cancelled dialog saves nothing.
    shell.dialogAnswer = std::string();
    // An empty path from the dialog means it was cancelled. That is a success with no results, and
    // the copy stays waiting.
    EXPECT_EQ(app.SaveAll()->size(), 0u);
    shell.dialogAnswer = copies.string();
    ASSERT_EQ(app.SaveAll()->at(0).Output, (copies / "second_pii.txt").string());

    // A document on its own drops the set's copies.
    ASSERT_TRUE(app.RedactInSet(first, "en", false));
    ASSERT_TRUE(app.Redact(second, "en"));
    EXPECT_EQ(app.OpenFromSet(first).error(), redactFirst);
}

// Six requests are expected, in order: {} for a, which starts the set; the table after a for b;
// none for the run without shared placeholders; {} after the discard; none for the single
// document; and {} again, because that single redaction dropped the set.
TEST_F(SetTest, SamePlaceholdersCarryTheSetsTableUntilTheSetIsDiscarded) {
    auto a = document("a.txt").string();
    auto b = document("b.txt").string();
    ASSERT_TRUE(app.RedactInSet(a, "en", true));
    ASSERT_TRUE(app.RedactInSet(b, "en", true));
    ASSERT_TRUE(app.RedactInSet(a, "en", false));
    app.DiscardRedaction();
    ASSERT_TRUE(app.RedactInSet(b, "en", true));
    ASSERT_TRUE(app.Redact(a, "en"));
    ASSERT_TRUE(app.RedactInSet(b, "en", true));
    auto after = [](const char* name) { return nlohmann::json{{"after", name}}; };
    EXPECT_EQ(placeholdersSent(), (std::vector<nlohmann::json>{nlohmann::json::object(), after("a.txt"), nullptr,
                                                               nlohmann::json::object(), nullptr,
                                                               nlohmann::json::object()}));
}

TEST_F(SetTest, AReviewOfADocumentNumberedWithItsSetSendsAndGrowsTheSetsTable) {
    auto a = document("a.txt").string();
    auto b = document("b.txt").string();
    ASSERT_TRUE(app.RedactInSet(a, "en", false));
    ASSERT_TRUE(app.RedactInSet(b, "en", true));
    // The light call answers a review and the table grown by the values it added.
    fakePython(readRequest + "printf '%s\\n' \"$REQUEST\" >> \"$LOG\"\nprintf 'reviewed' > \"$OUTPUT\"\n"
               "echo '{\"output\": \"'$OUTPUT'\", \"review\": {}, \"placeholders\": {\"grown\": 1}}'");
    // No document is opened first: the review goes to b, the last one redacted.
    ASSERT_TRUE(app.ReviewRedaction(R"({"also": [{"value": "Porthos", "kind": "PERSON"}]})"));
    ASSERT_TRUE(app.OpenFromSet(a));
    ASSERT_TRUE(app.ReviewRedaction(""));
    ASSERT_TRUE(app.OpenFromSet(b));
    ASSERT_TRUE(app.ReviewRedaction(""));
    // In a review request the table lies inside the "apply" object, not at the top level as in a
    // redaction.
    auto applied = [](const nlohmann::json& request) { return request["apply"].value("placeholders", nlohmann::json()); };
    std::istringstream lines(readFile(log()));
    std::vector<nlohmann::json> sent;
    for (std::string line; std::getline(lines, line);) sent.push_back(nlohmann::json::parse(line));
    // Two redactions and three reviews, so the reviews are at index 2, 3 and 4.
    ASSERT_EQ(sent.size(), 5u);
    // b numbered with its set; a on its own gets no table; b again gets the grown one.
    EXPECT_EQ(applied(sent[2]), (nlohmann::json{{"after", "b.txt"}}));
    EXPECT_EQ(applied(sent[3]), nullptr);
    // The first review of b answered {"grown": 1}, which replaced the set's table. The review of a
    // in between must not have changed that.
    EXPECT_EQ(applied(sent[4]), (nlohmann::json{{"grown", 1}}));
}

}  // namespace
