// The review of a pending copy: the light engine call, its gates, and where its files live.
#include <future>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/engine_request.hpp"
#include "engine/value_lists.hpp"
#include "engine_fixture.hpp"
#include "expected_printer.hpp"

using namespace testing_support;

namespace {

const std::string redactFirst = "Redact a document first.";
const std::string waitMessage = "Please wait for the current task to finish.";
const std::string unreadable = "The review's decisions could not be read.";
const std::string invalidResponse = "The document engine returned an invalid response.";
const std::string changed = "The document changed since it was redacted. Redact it again.";

// The review that the stand-in engine answers.
const nlohmann::json review = {{"document", "letter.txt"},
                               {"values", nlohmann::json::array()},
                               {"counts", {{"PERSON", 1}}},
                               {"warnings", {"reviewed"}}};

}  // namespace

class ReviewTest : public EngineFixture {
protected:
    // Two files as signals between a test and the engine script in its own process. The script
    // touches `started` once it is inside a review, then loops until the test writes `release`.
    std::filesystem::path started = scratch.path() / "started";
    std::filesystem::path release = scratch.path() / "release";

    // A set-up installation whose engine notes each request in $LOG; a redaction writes
    // its findings and copy, and a review runs `beforeReview`, then writes its copy and
    // answers `review`.
    void reviewingEngine(const std::string& beforeReview = "") {
        writeMarker();
        // The request is noted before the branch, so a review that then fails still counts in
        // requests(). A request is a review when its text begins with {"apply", so that key has to
        // come first; all else is taken for a redaction. `beforeReview` stands ahead of the copy
        // and the answer, so an `exit` in it replaces both. The dumped `review` lands in a
        // single-quoted printf format and must hold no single quote, percent sign or backslash.
        fakePython(readRequest + "printf '%s\\n' \"$REQUEST\" >> \"$LOG\"\n"
                   "case \"$REQUEST\" in\n"
                   "'{\"apply\"'*)\n" + beforeReview + "\n"
                   "  printf 'reviewed copy' > \"$OUTPUT\"\n"
                   "  printf '{\"output\": \"%s\", \"review\": " + review.dump() + "}\\n' \"$OUTPUT\" ;;\n"
                   "*)\n"
                   "  printf 'found' > \"$(field findings)\"\n"
                   "  printf 'redacted copy' > \"$OUTPUT\"\n"
                   "  printf '{\"output\": \"%s\", \"counts\": {}, \"warnings\": []}\\n' \"$OUTPUT\" ;;\n"
                   "esac");
    }

    // Works only while exactly one run folder exists. With none or several the result is an empty
    // path, so a test fails on its comparison instead of looking into the wrong folder.
    std::filesystem::path runFolder() {
        auto folders = entries(temporary);
        return folders.size() == 1 ? temporary / folders[0] : std::filesystem::path();
    }

    // One element per engine call, in the order of the calls. getline drops the line end, which is
    // why the comparisons add "\n" before they match a request as the engine module builds it.
    std::vector<std::string> requests() {
        std::vector<std::string> lines;
        std::istringstream log(readFile(this->log()));
        for (std::string line; std::getline(log, line);) lines.push_back(line);
        return lines;
    }
};

// The log index follows the calls: 0 is the redaction, 1 and 2 are the two reviews.
TEST_F(ReviewTest, RewritesThePendingCopyFromTheRunsFindingsAndSavesTheReviewedOne) {
    reviewingEngine();
    auto doc = document("letter.txt");
    ASSERT_TRUE(manager.Redact({}, doc.string(), "fr"));
    auto folder = runFolder();
    EXPECT_EQ(requests().at(0) + "\n", engine::redactionRequest(doc.string(), "fr", (folder / "redacted.txt").string(),
                                                                (folder / "findings.json").string()));

    // The decisions go in as text, and the request is expected to hold the parsed object, so
    // spacing in the text does not matter.
    const std::string decisions = R"({"keep": ["Claire Dubois"], "also": [{"value": "Porthos", "kind": "PERSON"}]})";
    auto first = manager.ReviewRedaction({}, decisions);
    ASSERT_TRUE(first) << first.error();
    // The caller gets the review part of the answer alone; the output path the engine names beside
    // it is left out.
    EXPECT_EQ(*first, review);
    EXPECT_EQ(requests().at(1) + "\n",
              engine::applyRequest(doc.string(), (folder / "findings.json").string(),
                                   (folder / "reviewed-1.txt").string(), nlohmann::json::parse(decisions)));
    // The reviewed copy takes the place of the redacted one; the findings stay for the next review.
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"findings.json", "reviewed-1.txt"}));

    // "" stands for no decisions: the copy as the run redacted it.
    auto second = manager.ReviewRedaction({}, "");
    ASSERT_TRUE(second) << second.error();
    // The number in the copy's name rises with each review, from reviewed-1.txt to reviewed-2.txt,
    // so a new copy is not written over the one it is about to replace. Both reviews read the same
    // findings.json.
    EXPECT_EQ(requests().at(2) + "\n",
              engine::applyRequest(doc.string(), (folder / "findings.json").string(),
                                   (folder / "reviewed-2.txt").string(), nlohmann::json::object()));
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"findings.json", "reviewed-2.txt"}));

    // Saving ends the run: the folder with the findings goes too, so a further review has nothing
    // to work from and is refused like one before any redaction.
    auto saved = manager.SaveRedactedFile({}, (documents / "letter_pii.txt").string());
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(readFile(*saved), "reviewed copy");
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
    EXPECT_EQ(manager.ReviewRedaction({}, "").error(), redactFirst);
}

TEST_F(ReviewTest, NeedsAPendingCopyAndStartsNoEngineWithoutOne) {
    reviewingEngine();
    EXPECT_EQ(manager.ReviewRedaction({}, "").error(), redactFirst);
    ASSERT_TRUE(manager.Redact({}, document("a.txt").string(), "en"));
    manager.DiscardRedaction();
    EXPECT_EQ(manager.ReviewRedaction({}, "").error(), redactFirst);
    // A failed redaction leaves nothing to review either.
    fakePython("echo '{\"error\": \"Choose a supported document.\"}'");
    EXPECT_FALSE(manager.Redact({}, document("b.txt").string(), "en"));
    EXPECT_EQ(manager.ReviewRedaction({}, "").error(), redactFirst);
    // The single line is the first Redact. The refused reviews added none, and the failing engine
    // script does not write to the log.
    EXPECT_EQ(requests().size(), 1u);
}

// Two groups of trouble: decisions that are refused before the engine starts, and engine answers
// that fail. After both, the copy that the first Redact made must still be there to save.
TEST_F(ReviewTest, RefusalsAndFailuresKeepThePendingCopy) {
    reviewingEngine();
    ASSERT_TRUE(manager.Redact({}, document("a.txt").string(), "en"));
    auto folder = runFolder();
    // Nested deeper than any decision needs, as far as a serializer's stack would overflow.
    const std::string deep = "{\"keep\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    // Broken JSON (an open brace, a trailing x), valid JSON that is not an object (an array, a
    // string, null) and 200000 nested arrays all end in the same sentence.
    for (const std::string& decisions : {std::string("{"), std::string("[]"), std::string("\"keep\""), std::string("null"),
                                        std::string("{\"keep\": [] } x"), deep}) {
        // The cut to 40 characters keeps a failure from printing the deep case, which is over
        // 400000 characters long.
        EXPECT_EQ(manager.ReviewRedaction({}, decisions).error(), unreadable) << decisions.substr(0, 40);
    }
    // Still the one line of the redaction: none of the refused decisions reached the engine.
    EXPECT_EQ(requests().size(), 1u);

    // Each pair is a script run at the start of the review and the message it must lead to. The
    // two that write `half` leave a partial output behind, which the folder check below expects to
    // be gone.
    const std::pair<std::string, std::string> failures[] = {
        // The engine's sentence passes unchanged.
        {"echo '{\"error\": \"" + changed + "\"}'; exit 0", changed},
        {"printf 'half' > \"$OUTPUT\"; exit 3", "Could not process the document. Check setup and file permissions."},
        {"echo '{\"output\": \"x\"}'; exit 0", invalidResponse},
        {"printf 'half' > \"$OUTPUT\"; echo '{\"output\": \"x\", \"review\": []}'; exit 0", invalidResponse},
        {"echo 'not json'; exit 0", invalidResponse},
    };
    for (const auto& [engine, message] : failures) {
        SCOPED_TRACE(engine);
        // Replaces the engine script but not the pending copy, so each round starts from the same
        // folder and the same redacted.txt.
        reviewingEngine(engine);
        EXPECT_EQ(manager.ReviewRedaction({}, "").error(), message);
        // No reviewed file may remain, and redacted.txt must: the old copy can be dropped only
        // after a review has succeeded.
        EXPECT_EQ(entries(folder), (std::vector<std::string>{"findings.json", "redacted.txt"}));
    }
    auto saved = manager.SaveRedactedFile({}, (documents / "out.txt").string());
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(readFile(*saved), "redacted copy");
}

// The review runs on a second thread and hangs inside the engine script while the test makes other
// calls. If one of those queued up instead of being refused, the test would hang, as `release` is
// written only after them.
TEST_F(ReviewTest, WaitsForNoOtherCallAndNoOtherCallWaitsForIt) {
    reviewingEngine("touch '" + started.string() + "'; while [ ! -e '" + release.string() + "' ]; do sleep 0.01; done");
    ASSERT_TRUE(manager.Redact({}, document("a.txt").string(), "en"));
    auto running = std::async(std::launch::async, [this] { return manager.ReviewRedaction({}, ""); });
    // Without this wait the calls below could run before the review has begun, and would then be
    // let through.
    ASSERT_TRUE(appears(started));

    EXPECT_EQ(manager.ReviewRedaction({}, "").error(), waitMessage);
    EXPECT_EQ(manager.SaveRedactedFile({}, (documents / "out.txt").string()).error(), waitMessage);
    EXPECT_EQ(manager.Redact({}, document("b.txt").string(), "en").error(), waitMessage);
    // Counting the copies is answered during a review, and the copy under review still counts as
    // unsaved.
    EXPECT_EQ(manager.UnsavedCopies(), 1u);

    // This ends the script's loop. It must come before running.get(), which waits for the review
    // to finish.
    writeFile(release, "");
    EXPECT_TRUE(running.get());
    EXPECT_EQ(readFile(runFolder() / "reviewed-1.txt"), "reviewed copy");
}

TEST_F(ReviewTest, TheFindingsGoWithTheRunFolderWhateverEndsIt) {
    reviewingEngine();
    // Discarded (start over), redacted again, saved: each time the run folder goes whole.
    ASSERT_TRUE(manager.Redact({}, document("a.txt").string(), "en"));
    // Shows that the findings were there, so that the empty folder after the discard means
    // something.
    EXPECT_EQ(readFile(runFolder() / "findings.json"), "found");
    manager.DiscardRedaction();
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});

    ASSERT_TRUE(manager.Redact({}, document("a.txt").string(), "en"));
    auto first = runFolder();
    ASSERT_TRUE(manager.ReviewRedaction({}, ""));
    // A new redaction takes the place of a reviewed one: the old run folder goes, and one folder,
    // the new run's, is left.
    ASSERT_TRUE(manager.Redact({}, document("b.txt").string(), "en"));
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_EQ(entries(temporary).size(), 1u);
}

TEST_F(ReviewTest, TheStandingListsGoWithTheRedactionAndEveryReviewBeneathItsDecisions) {
    reviewingEngine();
    ASSERT_TRUE(engine::writeValueList(root, engine::ValueList::always, "Porthos\n"));
    ASSERT_TRUE(engine::writeValueList(root, engine::ValueList::never, "Monsieur\n"));
    // How the stored lists look in a request: a value never to redact becomes a plain string under
    // "keep", one always to redact becomes an object with its kind under "also".
    const nlohmann::json lists = {{"keep", {"Monsieur"}}, {"also", {{{"value", "Porthos"}, {"kind", "PERSON"}}}}};
    auto doc = document("letter.txt");
    auto result = manager.Redact({}, doc.string(), "en");
    ASSERT_TRUE(result) << result.error();
    auto folder = runFolder();
    // The run's copy never waits without the lists: the light call follows the run at once.
    EXPECT_EQ(requests().at(1) + "\n",
              engine::applyRequest(doc.string(), (folder / "findings.json").string(),
                                   (folder / "reviewed-1.txt").string(), {{"lists", lists}}));
    // The run itself answered empty counts and no warnings. These values come from the `review`
    // that answered the call with the lists, so the result describes the copy after the lists were
    // applied.
    EXPECT_EQ(result->Counts, (std::map<std::string, std::int64_t>{{"PERSON", 1}}));
    EXPECT_EQ(result->Warnings, std::vector<std::string>{"reviewed"});

    // The decisions carry a "lists" member of their own. The request must show the stored lists in
    // its place, while the "keep" beside it passes through.
    ASSERT_TRUE(manager.ReviewRedaction({}, R"({"keep": ["Porthos"], "lists": {"keep": ["planted"]}})"));
    EXPECT_EQ(requests().at(2) + "\n",
              engine::applyRequest(doc.string(), (folder / "findings.json").string(),
                                   (folder / "reviewed-2.txt").string(), {{"keep", {"Porthos"}}, {"lists", lists}}));

    // Emptied, the lists cost no call; a request's own "lists" never stands in for them.
    ASSERT_TRUE(engine::writeValueList(root, engine::ValueList::always, ""));
    ASSERT_TRUE(engine::writeValueList(root, engine::ValueList::never, ""));
    ASSERT_TRUE(manager.Redact({}, doc.string(), "en"));
    // Three requests came before: the first run, its call with the lists, and the review. This run
    // adds one, with no second call behind it.
    EXPECT_EQ(requests().size(), 4u);
    ASSERT_TRUE(manager.ReviewRedaction({}, R"({"lists": {"keep": ["planted"]}})"));
    EXPECT_EQ(requests().at(4).find("planted"), std::string::npos);
}

// Unlike a failed review, which keeps the copy it started from, a redaction that fails at the
// lists leaves nothing: a copy without them must not be offered for saving.
TEST_F(ReviewTest, ARedactionWhoseListsCannotBeAppliedLeavesNoCopy) {
    // A value in the list is what makes Redact call the engine a second time, and the scripts
    // below act in that second call.
    ASSERT_TRUE(engine::writeValueList(root, engine::ValueList::always, "Porthos\n"));
    for (const auto& [engine, message] : std::vector<std::pair<std::string, std::string>>{
             {"echo '{\"error\": \"" + changed + "\"}'; exit 0", changed},
             {"printf 'x' > \"$OUTPUT\"; echo '{\"output\": \"x\", \"review\": {\"counts\": []}}'", invalidResponse},
         }) {
        SCOPED_TRACE(engine);
        reviewingEngine(engine);
        EXPECT_EQ(manager.Redact({}, document("a.txt").string(), "en").error(), message);
        EXPECT_EQ(manager.UnsavedCopies(), 0u);
        EXPECT_EQ(entries(temporary), std::vector<std::string>{});
    }
    // A list damaged by hand stops the redaction before the engine runs, and says which.
    writeFile(engine::valueListPath(root, engine::ValueList::never), std::string(201, 'x'));
    reviewingEngine();
    // The log has lines from the rounds above, so the check compares with this count and not with
    // zero. The damaged list holds 201 characters, one over the limit that the message names.
    auto asked = requests().size();
    EXPECT_EQ(manager.Redact({}, document("a.txt").string(), "en").error(),
              "The list of values never to redact needs mending. Line 1: a value has 1 to 200 characters.");
    EXPECT_EQ(manager.UnsavedCopies(), 0u);
    EXPECT_EQ(requests().size(), asked);
}
