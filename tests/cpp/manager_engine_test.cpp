// The Manager against the real engine, run in the test environment's runtime.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <ios>
#include <map>
#include <set>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine_fixture.hpp"

using namespace testing_support;

namespace {

// The command lines of this process's descendants, which any local user can read, with
// their separating NULs as spaces.
// A file of /proc, empty when its process ends while it is read: the read then fails.
std::string readProcFile(const std::filesystem::path& path) {
    try {
        return readFile(path);
    } catch (const std::ios_base::failure&) {
        return {};
    }
}

// One pass over /proc gathers parent and child pids, then a walk from this process collects its
// descendants. It is no snapshot: a process born after the pass is missed, so a caller has to
// poll.
std::vector<std::string> descendantCommandLines() {
    std::multimap<pid_t, pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        auto name = entry.path().filename().string();
        pid_t pid = 0;
        // Names such as self or meminfo do not start with a number and are not processes.
        if (std::from_chars(name.data(), name.data() + name.size(), pid).ec != std::errc{}) continue;
        auto stat = readProcFile(entry.path() / "stat");
        // The program name stands in parentheses and may itself hold spaces or a closing one, so
        // the last ) marks its end.
        auto end = stat.rfind(')');
        if (end == std::string::npos) continue;  // gone meanwhile
        pid_t parent = 0;
        // After the name: " <state> <parent pid> ..."
        auto fields = std::string_view(stat).substr(end + 4);
        std::from_chars(fields.data(), fields.data() + fields.size(), parent);
        children.emplace(parent, pid);
    }
    std::vector<std::string> lines;
    std::vector<pid_t> pending{::getpid()};
    // The children are looked up before the pop removes their parent, and pushing to pending
    // leaves the map's iterators valid. This process's own command line is not collected.
    while (!pending.empty()) {
        auto [first, last] = children.equal_range(pending.back());
        pending.pop_back();
        for (auto it = first; it != last; ++it) {
            pending.push_back(it->second);
            auto line = readProcFile("/proc/" + std::to_string(it->second) + "/cmdline");
            std::ranges::replace(line, '\0', ' ');
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace

class ManagerEngineTest : public EngineFixture {
protected:
    // GTEST_SKIP returns from here, so a missing environment is not dereferenced, and the test
    // body is not run.
    void SetUp() override {
        EngineFixture::SetUp();
        auto environment = realEngineEnvironment();
        if (!environment) GTEST_SKIP() << "build/engine-env is missing; run scripts/engine-env.sh";
        useRealEngine(*environment);
    }
};

TEST_F(ManagerEngineTest, StatusIsReadyOnlyWithTheMarker) {
    EXPECT_FALSE(manager.Status({}).Ready);
    // The real runtime is in place both times; the marker alone makes the difference.
    writeMarker();
    auto status = manager.Status({});
    EXPECT_TRUE(status.Ready);
    EXPECT_EQ(status.DataDirectory, root.string());
}

TEST_F(ManagerEngineTest, RedactsAndSavesADocument) {
    writeMarker();
    auto doc = document("letter.txt", "Dear John Smith,\nsee you in London.\n");
    auto result = manager.Redact({}, doc.string(), "en");
    ASSERT_TRUE(result) << result.error();
    // Output stays empty because the copy is still pending: the caller gets a path from
    // SaveRedactedFile().
    EXPECT_EQ(result->Output, "");
    EXPECT_EQ(result->Counts.at("PERSON"), 1);
    EXPECT_EQ(result->Counts.at("LOCATION"), 1);
    EXPECT_EQ(result->Warnings, std::vector<std::string>{});

    auto saved = manager.SaveRedactedFile({}, (documents / "letter_pii.txt").string());
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(readFile(*saved), "Dear [PERSON_1],\nsee you in [LOCATION_1].\n");
    EXPECT_EQ(readFile(doc), "Dear John Smith,\nsee you in London.\n");
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

TEST_F(ManagerEngineTest, TheEngineWritesNoBytecodeBesideItsModules) {
    writeMarker();
    auto result = manager.Redact({}, document("letter.txt", "Dear John Smith,\n").string(), "en");
    ASSERT_TRUE(result) << result.error();
    // Without this check the loop below would pass just as well on a folder that holds no modules.
    ASSERT_TRUE(std::filesystem::exists(root / "engine" / "zara_deroru" / "models.py"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "engine"))
        EXPECT_NE(entry.path().filename(), "__pycache__") << entry.path();
}

TEST_F(ManagerEngineTest, EngineMessagesPassThroughUnchanged) {
    writeMarker();
    auto unsupported = manager.Redact({}, document("notes").string(), "en");
    EXPECT_EQ(unsupported.error(), "Choose a DOCX, PDF, Markdown, TXT, SRT, or VTT document.");
    auto missing = manager.Redact({}, (documents / "absent.txt").string(), "de");
    EXPECT_EQ(missing.error(), "Choose an existing document file. Linked files are not supported.");
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

TEST_F(ManagerEngineTest, NoCommandLineNamesTheDocumentOrItsCopy) {
    writeMarker();
    auto doc = document("Anna-Smith-divorce-settlement.txt", "Dear John Smith,\nsee you in London.\n");
    std::set<std::string> seen;
    std::atomic<bool> done = false;
    // Redact() blocks this thread, so a second one samples the command lines meanwhile. The set
    // drops the repeats.
    std::jthread watcher([&] {
        while (!done) {
            for (auto& line : descendantCommandLines()) seen.insert(line);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    auto result = manager.Redact({}, doc.string(), "en");
    // The flag must be set before the join, or the watcher would loop for ever. The join must come
    // before seen is read, since no lock guards the set.
    done = true;
    watcher.join();
    ASSERT_TRUE(result) << result.error();

    // Both the engine and the pipeline process it starts were seen running.
    auto engine = root / "engine";
    // These two checks give the ones below their force: with an empty set, no line could name the
    // document.
    EXPECT_TRUE(std::ranges::any_of(seen, [&](auto& line) { return line.contains((engine / "bridge.py").string()); }));
    EXPECT_TRUE(std::ranges::any_of(seen, [](auto& line) { return line.contains("en_core_web_md"); }));
    for (const auto& line : seen) {
        EXPECT_FALSE(line.contains("divorce")) << line;
        EXPECT_FALSE(line.contains(temporary.string())) << line;
    }
}

TEST_F(ManagerEngineTest, RedactsADocumentWhoseNameIsNotUtf8) {
    writeMarker();
    // Latin-1 names, as old archives hold them; and a name that is valid UTF-8 beside it.
    for (const std::string name : {"M\xfcller-\xe9t\xe9.txt", "M\xc3\xbcller.txt"}) {
        // The engine finds the file only if the name's bytes come through the JSON request
        // unchanged. In the first name, fc and e9 are not valid UTF-8.
        auto result = manager.Redact({}, document(name, "Dear John Smith,\n").string(), "en");
        ASSERT_TRUE(result) << result.error();
        EXPECT_EQ(result->Counts, (std::map<std::string, std::int64_t>{{"PERSON", 1}})) << name;
    }
}

TEST_F(ManagerEngineTest, ReviewsThePendingCopyWithoutAPipelineAndSavesIt) {
    writeMarker();
    auto doc = document("letter.txt", "Dear John Smith,\nsee you in London.\n");
    ASSERT_TRUE(manager.Redact({}, doc.string(), "en"));
    // The pending run has a folder of its own, and the findings in it let the review redo the copy
    // without a pipeline.
    auto folder = temporary / entries(temporary).at(0);
    EXPECT_EQ(permissions(folder / "findings.json"), 0600u);

    // Values match without regard to case. "keep" puts London back, which takes LOCATION out of
    // the counts, and "also" adds Dear as an ORG. That leaves one ORG and one PERSON, and the
    // saved text starts with [ORG_1] [PERSON_1].
    auto review = manager.ReviewRedaction({}, R"({"keep": ["london"], "also": [{"value": "dear", "kind": "ORG"}]})");
    ASSERT_TRUE(review) << review.error();
    EXPECT_EQ((*review)["document"], "letter.txt");
    EXPECT_EQ((*review)["changes"], (nlohmann::json{{"kept", 1}, {"added", 1}}));
    EXPECT_EQ((*review)["counts"], (nlohmann::json{{"ORG", 1}, {"PERSON", 1}}));
    auto saved = manager.SaveRedactedFile({}, (documents / "letter_pii.txt").string());
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(readFile(*saved), "[ORG_1] [PERSON_1],\nsee you in London.\n");
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});

    // A document changed since its run is not rewritten from findings that no longer fit it.
    ASSERT_TRUE(manager.Redact({}, doc.string(), "en"));
    writeFile(doc, "Dear Jane Smith,\nsee you in Paris.\n");
    EXPECT_EQ(manager.ReviewRedaction({}, "").error(), "The document changed since it was redacted. Redact it again.");
}
