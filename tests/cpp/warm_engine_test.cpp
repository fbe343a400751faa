// The Manager's warm engine against stand-in engines that serve requests as bridge.py
// --serve does: reuse, a restart after a death, cancel, progress and the engines' end.
#include <atomic>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine_fixture.hpp"

using namespace testing_support;

namespace {

constexpr char cancelled[] = "Redaction cancelled. You can start it again at any time.";

// Whether `pid` runs now (a zombie has ended).
bool alive(pid_t pid) {
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    // The command name in the stat line stands in parentheses and may hold spaces or a ')' of its
    // own, so the search runs from the last one. In "41 (sh) S 1" the state is two characters
    // after it, here "S".
    return !stat.empty() && stat.substr(stat.rfind(')') + 2, 1) != "Z";
}

// The PIDs of the engine starts that $LOG noted.
std::vector<pid_t> starts(const std::filesystem::path& log) {
    // Reads word by word and keeps the number after each "start", so a log of "start 41", "prepare
    // de", "start 57" gives 41 and 57, in the order the engines started.
    std::vector<pid_t> pids;
    std::istringstream lines(readFile(log));
    for (std::string word; lines >> word;)
        if (word == "start" && lines >> word) pids.push_back(std::stoi(word));
    return pids;
}

class WarmEngineTest : public EngineFixture {
protected:
    void serve(const std::string& during = "") {
        writeMarker();
        fakePython(servingEngine(during));
    }
};

}  // namespace

TEST_F(WarmEngineTest, OneEngineServesEveryRedactionWithItsProgress) {
    serve();
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
    for (const auto* name : {"one.txt", "two.txt", "three.txt"}) {
        auto result = manager.Redact({}, document(name).string(), "en",
                                     [&](std::int64_t done, std::int64_t total) { progress.emplace_back(done, total); });
        ASSERT_TRUE(result) << result.error();
        EXPECT_EQ(result->Counts.at("PERSON"), 2);
    }
    EXPECT_EQ(starts(log()).size(), 1U);
    using Step = std::pair<std::int64_t, std::int64_t>;
    // Each request reports 0 of 4 and then 4 of 4. The whole list is compared, so a missing,
    // repeated or reordered report fails too.
    EXPECT_EQ(progress, (std::vector<Step>{{0, 4}, {4, 4}, {0, 4}, {4, 4}, {0, 4}, {4, 4}}));
}

TEST_F(WarmEngineTest, PreparedEngineIsTheOneThatRedactsAndALanguageChangeReplacesIt) {
    serve();
    ASSERT_TRUE(manager.PrepareEngine("de"));
    // Preparing the same language again must keep the engine already there; the single start
    // counted below covers both calls and the redaction.
    ASSERT_TRUE(manager.PrepareEngine("de"));
    ASSERT_TRUE(appears(log()));
    ASSERT_TRUE(manager.Redact({}, document("brief.txt").string(), "de"));
    auto german = starts(log());
    // An assertion that stops the test, since german[0] is read further down.
    ASSERT_EQ(german.size(), 1U);

    ASSERT_TRUE(manager.PrepareEngine("fr"));
    ASSERT_TRUE(manager.Redact({}, document("lettre.txt").string(), "fr"));
    auto both = starts(log());
    ASSERT_EQ(both.size(), 2U);
    // At most one pipeline loaded: the German engine ended when the French one started.
    EXPECT_TRUE(gone(german[0]));
    EXPECT_NE(readFile(log()).find("prepare de\n"), std::string::npos);
    EXPECT_NE(readFile(log()).find("prepare fr\n"), std::string::npos);
    EXPECT_EQ(manager.PrepareEngine("xx").error(), "Choose a supported document language.");
}

TEST_F(WarmEngineTest, TheWorkersSetAreTheNextEnginesAndAChangeReplacesTheWarmOne) {
    serve();
    ASSERT_TRUE(manager.Redact({}, document("one.txt").string(), "en"));
    manager.SetWorkers(3);
    ASSERT_TRUE(manager.Redact({}, document("two.txt").string(), "en"));
    ASSERT_TRUE(manager.Redact({}, document("three.txt").string(), "en"));
    manager.SetWorkers(0);
    ASSERT_TRUE(manager.Redact({}, document("four.txt").string(), "en"));
    // Keeps each engine's arguments from "--serve" on, which drops whatever comes before them. An
    // arguments line without "--serve" would make substr throw.
    std::vector<std::string> arguments;
    std::istringstream lines(readFile(log()));
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("arguments ")) arguments.push_back(line.substr(line.find("--serve")));
    // Four redactions give three engines: the second and third share the one with 3 workers, and a
    // count of 0 leaves the option out.
    EXPECT_EQ(arguments, (std::vector<std::string>{"--serve", "--serve --workers 3", "--serve"}));
    auto pids = starts(log());
    ASSERT_EQ(pids.size(), 3U);
    EXPECT_TRUE(gone(pids[0]) && gone(pids[1]));
}

TEST_F(WarmEngineTest, AnEngineThatDiesIsRestartedOnceForTheRequest) {
    serve();
    writeFile(log().string() + ".dies", "");
    auto result = manager.Redact({}, document("letter.txt").string(), "en");
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(starts(log()).size(), 2U);
}

TEST_F(WarmEngineTest, AnEngineThatDiesAgainFailsTheRequest) {
    writeMarker();
    // This script notes its PID, takes one request and exits without an answer, so the restarted
    // engine fails just as the first did.
    fakePython("echo \"start $$\" >> \"$LOG\"\nread -r REQUEST\nexit 1");
    auto failed = manager.Redact({}, document("letter.txt").string(), "en");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "Could not process the document. Check setup and file permissions.");
    // The first engine and one restart; a third start would mean that the Manager keeps retrying a
    // request that kills its engine.
    EXPECT_EQ(starts(log()).size(), 2U);
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

TEST_F(WarmEngineTest, CancelEndsTheRequestButNotTheEngine) {
    // The request waits for the cancel line and answers it as the engine does.
    serve("       case \"$INPUT\" in *long*) read -r CANCEL\n"
          "         echo '{\"error\": \"Redaction cancelled. You can start it again at any time.\"}'; continue ;; esac\n");
    std::atomic<bool> asked = false;
    // The name matters: the script's *long* pattern holds this request back, while next.txt below
    // passes it and is served as usual.
    auto result = manager.Redact({}, document("long.txt").string(), "en", [&](std::int64_t done, std::int64_t) {
        // Cancelling from the progress callback makes sure the request is under way.
        // CancelRedaction must therefore work while Redact is still running, and the exchange lets
        // only the first report at 0 cancel.
        if (done == 0 && !asked.exchange(true)) manager.CancelRedaction();
    });
    EXPECT_EQ(result.error(), cancelled);
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
    auto engines = starts(log());
    ASSERT_EQ(engines.size(), 1U);
    EXPECT_TRUE(alive(engines[0]));
    // The same engine serves the next request.
    ASSERT_TRUE(manager.Redact({}, document("next.txt").string(), "en"));
    // Comparing the PIDs, not just their number, shows that no engine was started in between.
    EXPECT_EQ(starts(log()), engines);
}

TEST_F(WarmEngineTest, AnEngineThatIgnoresTheCancelIsEnded) {
    serve("       sleep 60\n");
    std::atomic<bool> asked = false;
    auto started = std::chrono::steady_clock::now();
    auto result = manager.Redact({}, document("long.txt").string(), "en", [&](std::int64_t done, std::int64_t) {
        if (done == 0 && !asked.exchange(true)) manager.CancelRedaction();
    });
    EXPECT_EQ(result.error(), cancelled);
    // The engine sleeps for 60 seconds, so a Manager that merely waited for it would overrun this
    // limit.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    auto engines = starts(log());
    ASSERT_EQ(engines.size(), 1U);
    EXPECT_TRUE(gone(engines[0]));
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

TEST_F(WarmEngineTest, NoEngineOutlivesItsManager) {
    serve();
    {
        // A Manager of its own, because the fixture's outlives the test body; this one is
        // destroyed at the closing brace, before the engine is looked for.
        engine::Manager own(root, {});
        ASSERT_TRUE(own.PrepareEngine("en"));
        ASSERT_TRUE(appears(log()));
        ASSERT_TRUE(own.Redact({}, document("letter.txt").string(), "en"));
    }
    auto engines = starts(log());
    ASSERT_EQ(engines.size(), 1U);
    EXPECT_TRUE(gone(engines[0]));
}
