#include "engine/setup/byte_throttle.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;
using engine::ByteThrottle;

struct Offer {
    std::chrono::milliseconds at;
    std::uint64_t received;
    bool passes;
};

TEST(ByteThrottleTest, PassesTheFirstCountThenAtMostOnePerInterval) {
    const ByteThrottle::Clock::time_point start{};
    ByteThrottle throttle(100ms);
    const std::vector<Offer> offers{
        {0ms, 10, true},      // the first count
        {1ms, 20, false},     // too soon
        {99ms, 30, false},    // still too soon
        {100ms, 30, true},    // one interval after the last one passed
        {150ms, 40, false},
        {250ms, 30, false},   // no news: the count passed already
        {260ms, 50, true},
        {261ms, 60, false},
    };
    for (const Offer& offer : offers) {
        EXPECT_EQ(throttle.pass(start + offer.at, offer.received), offer.passes) << offer.at.count() << " ms";
    }
    EXPECT_TRUE(throttle.settled(60));   // held back above
    EXPECT_FALSE(throttle.settled(60));  // now reported
}

TEST(ByteThrottleTest, TheFinalCountIsNotRepeatedWhenItPassedAlready) {
    ByteThrottle throttle(100ms);
    EXPECT_TRUE(throttle.pass(ByteThrottle::Clock::time_point{}, 5));
    EXPECT_FALSE(throttle.settled(5));
    EXPECT_TRUE(ByteThrottle(100ms).settled(0));  // an empty download is reported once
}

}  // namespace
