/*
 * Checks how a Context ends, by cancel() or by its deadline, and how that end travels. Contexts
 * are derived from one another: an end passes from parent to child but not back, and error() keeps
 * the reason. Callbacks registered with onEnd() and threads blocked in waitFor() learn of the end.
 * The long waits of ten seconds are only upper bounds, since waitFor() returns as soon as the
 * context ends.
 */
#include "process/context.hpp"

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using process::Context;

TEST(ContextTest, CancelEndsTheContextAndEveryDerivedOne) {
    Context root;
    Context child = root.withCancel();
    // The hour cannot pass during the test, so an end seen below can only come from the cancel two
    // levels up.
    Context grandchild = child.withTimeout(1h);
    EXPECT_FALSE(grandchild.ended());
    EXPECT_FALSE(grandchild.error());

    root.cancel();
    EXPECT_TRUE(child.ended());
    EXPECT_TRUE(grandchild.ended());
    EXPECT_EQ(grandchild.error(), std::errc::operation_canceled);
}

TEST(ContextTest, CancellingADerivedContextLeavesItsParentRunning) {
    Context root;
    Context child = root.withCancel();
    child.cancel();
    EXPECT_TRUE(child.ended());
    EXPECT_FALSE(root.ended());
}

TEST(ContextTest, DeadlineEndsTheContextWithTimedOut) {
    Context root;
    Context limited = root.withTimeout(20ms);
    EXPECT_TRUE(limited.waitFor(10s));
    EXPECT_EQ(limited.error(), std::errc::timed_out);
    EXPECT_FALSE(root.ended());
}

TEST(ContextTest, DeadlinePassedAlreadyEndsAtOnce) {
    Context limited = Context().withDeadline(Context::Clock::now() - 1s);
    EXPECT_TRUE(limited.ended());
    EXPECT_EQ(limited.error(), std::errc::timed_out);
}

TEST(ContextTest, ChildKeepsTheEarlierOfItsOwnAndItsParentsDeadline) {
    Context parent = Context().withTimeout(20ms);
    Context later = parent.withTimeout(1h);
    // The parent's deadline is taken over exactly, and the later one asked for is dropped.
    EXPECT_EQ(later.deadline(), parent.deadline());
    EXPECT_TRUE(later.waitFor(10s));
    EXPECT_EQ(later.error(), std::errc::timed_out);

    Context open;
    // Here the second timeout is the earlier one and wins. Comparing with two minutes leaves a
    // minute of slack and still rules out the hour.
    Context sooner = open.withTimeout(1h).withTimeout(1min);
    ASSERT_TRUE(sooner.deadline());
    EXPECT_LT(*sooner.deadline(), Context::Clock::now() + 2min);
    EXPECT_FALSE(open.deadline());
}

TEST(ContextTest, ContextDerivedFromAnEndedOneHasEndedWithTheSameReason) {
    // This deadline has passed as soon as it is set, so the child derived next must report
    // timed_out and not a cancel.
    Context parent = Context().withDeadline(Context::Clock::now());
    Context child = parent.withCancel();
    EXPECT_TRUE(child.ended());
    EXPECT_EQ(child.error(), std::errc::timed_out);
}

TEST(ContextTest, CallbackRunsOnceOnEndAndAtOnceWhenAlreadyEnded) {
    Context context;
    std::atomic<int> calls = 0;
    // The returned object has to be kept, because destroying it withdraws the callback.
    auto registration = context.onEnd([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    context.cancel();
    context.cancel();
    EXPECT_EQ(calls, 1);

    auto late = context.onEnd([&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST(ContextTest, DestroyedCallbackIsNotRun) {
    Context context;
    bool called = false;
    { auto registration = context.onEnd([&] { called = true; }); }
    context.cancel();
    EXPECT_FALSE(called);
}

TEST(ContextTest, CallbackRunsOnTheDeadlineAndWakesAWaiter) {
    Context limited = Context().withTimeout(30ms);
    std::atomic<bool> called = false;
    auto registration = limited.onEnd([&] { called = true; });
    EXPECT_TRUE(limited.waitFor(10s));
    // Read right after waitFor() returns, so the callbacks must have finished before a waiter is
    // let go.
    EXPECT_TRUE(called);
}

TEST(ContextTest, CancelFromAnotherThreadWakesAWaiter) {
    Context context;
    Context derived = context.withTimeout(1h);
    // The lambda holds a copy of the context. Copies share one state, so cancelling the copy ends
    // the context derived from the original.
    std::jthread canceller([context] {
        std::this_thread::sleep_for(10ms);
        context.cancel();
    });
    EXPECT_TRUE(derived.waitFor(10s));
    EXPECT_EQ(derived.error(), std::errc::operation_canceled);
}

TEST(ContextTest, WaitForReturnsFalseWhenTheTimeRunsOutFirst) {
    Context context;
    EXPECT_FALSE(context.waitFor(1ms));
    EXPECT_FALSE(context.ended());
}

TEST(ContextTest, ManyDerivedContextsEndedConcurrentlyFromBothSides) {
    Context root;
    std::vector<Context> children;
    // i % 5 gives timeouts of 0 to 4 ms, ten contexts each. Some may end before their callback is
    // registered, some by their deadline and some by the cancel of the root.
    for (int i = 0; i < 50; ++i) children.push_back(root.withTimeout(std::chrono::milliseconds(i % 5)));
    std::atomic<int> ended = 0;
    std::vector<Context::Callback> registrations;
    for (auto& child : children) registrations.push_back(child.onEnd([&] { ++ended; }));
    std::jthread canceller([root] { root.cancel(); });
    for (auto& child : children) EXPECT_TRUE(child.waitFor(10s));
    canceller.join();
    // Exactly 50 means that each callback ran once, even where deadline and cancel met.
    EXPECT_EQ(ended, 50);
}
