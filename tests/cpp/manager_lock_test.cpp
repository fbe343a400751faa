// The Manager's two locks and the cancellation of a running engine.
#include <chrono>
#include <future>
#include <thread>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "engine_fixture.hpp"

using namespace std::chrono_literals;
using namespace testing_support;

namespace {

const std::string waitMessage = "Please wait for the current task to finish.";
const std::string processFailed = "Could not process the document. Check setup and file permissions.";
const std::string cancelled = "Redaction cancelled. You can start it again at any time.";

}  // namespace

class ManagerLockTest : public EngineFixture {
protected:
    std::filesystem::path started = scratch.path() / "started";
    std::filesystem::path release = scratch.path() / "release";

    // An engine that signals its start, then waits until the test releases it.
    void heldEngine() {
        fakeEngine("touch '" + started.string() + "'; while [ ! -e '" + release.string() +
                   "' ]; do sleep 0.01; done");
    }

    // An engine that signals its start, then hangs with a child of its own.
    void hungEngine() {
        writeMarker();
        // Started once it holds the request: an engine is started before it gets one.
        fakePython("read -r REQUEST; sleep 600 & echo $! > \"$LOG\"; touch '" + started.string() + "'; wait");
    }

    std::future<engine::Outcome<engine::Result>> redactInBackground(process::Context context = {}) {
        auto doc = document("a.txt").string();
        return std::async(std::launch::async, [this, context, doc] { return manager.Redact(context, doc, "en"); });
    }
};

TEST_F(ManagerLockTest, RunRefusesOtherLongOperationsAtOnceButAnswersLastOutput) {
    heldEngine();
    auto first = redactInBackground();
    ASSERT_TRUE(appears(started));

    EXPECT_EQ(manager.Redact({}, document("b.txt").string(), "en").error(), waitMessage);
    EXPECT_EQ(manager.SaveRedactedFile({}, (documents / "out.txt").string()).error(), waitMessage);
    EXPECT_EQ(manager.LastOutput(), "");
    // A language question never waits for the run: it preselects nothing.
    EXPECT_EQ(manager.CheckDocument({}, document("b.txt").string()), engine::DocumentCheck());
    manager.CancelSetup();  // no setup runs: returns at once and changes nothing

    writeFile(release, "");
    auto result = first.get();
    EXPECT_TRUE(result) << result.error();
    EXPECT_TRUE(manager.SaveRedactedFile({}, (documents / "out.txt").string()));
}

TEST_F(ManagerLockTest, StatusAndDiscardWaitForARunningRedaction) {
    heldEngine();
    writeMarker();
    auto run = redactInBackground();
    ASSERT_TRUE(appears(started));

    auto status = std::async(std::launch::async, [this] {
        manager.Status({});
        return std::filesystem::exists(release);  // only true if it waited for the run
    });
    auto discard = std::async(std::launch::async, [this] {
        manager.DiscardRedaction();
        return std::filesystem::exists(release);
    });
    EXPECT_EQ(status.wait_for(100ms), std::future_status::timeout);
    writeFile(release, "");
    EXPECT_TRUE(run.get());
    EXPECT_TRUE(status.get());
    EXPECT_TRUE(discard.get());
}

TEST_F(ManagerLockTest, CancelKillsAHungEngineAndRemovesItsFolder) {
    hungEngine();
    process::Context context;
    auto run = redactInBackground(context);
    ASSERT_TRUE(appears(started));
    context.cancel();
    auto result = run.get();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), cancelled);
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
    EXPECT_TRUE(::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD);

    // The lock is free again.
    fakeEngine();
    EXPECT_TRUE(manager.Redact({}, document("a.txt").string(), "en"));
}

TEST_F(ManagerLockTest, CallersDeadlineKillsAHungEngine) {
    hungEngine();
    auto result = manager.Redact(process::Context().withTimeout(200ms), document("a.txt").string(), "en");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), processFailed);
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

TEST_F(ManagerLockTest, CancelEndsAHungProbe) {
    writeMarker();
    fakePython("touch '" + started.string() + "'; exec sleep 600");
    process::Context context;
    auto status = std::async(std::launch::async, [&] { return manager.Status(context); });
    ASSERT_TRUE(appears(started));
    context.cancel();
    EXPECT_FALSE(status.get().Ready);
}
