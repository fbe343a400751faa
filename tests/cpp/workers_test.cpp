// How many workers the engine's pipeline is asked to run on, from the count asked for, the
// free memory and the cores.
#include "engine/redaction/workers.hpp"

#include <gtest/gtest.h>

using engine::chooseWorkers;
using engine::pipelineBytes;
using engine::workerBytes;

namespace {

// An empty `requested` means that no count was asked for, and empty `freeBytes` that the free
// memory is unknown. A `count` of 0 leaves the choice to the engine.
struct WorkersCase {
    const char* name;
    std::optional<std::size_t> requested;
    std::optional<std::uint64_t> freeBytes;
    std::size_t cores;
    std::size_t count;
    // True only where memory forced the count down to one, not wherever the count is 1: asking for
    // one worker with no free memory gives false.
    bool heldToOne;
};

// The exact limit: this much is enough for a second worker, and one byte less holds the count to
// one.
constexpr std::uint64_t roomForTwo = pipelineBytes + 2 * workerBytes;

class WorkersTest : public testing::TestWithParam<WorkersCase> {};

TEST_P(WorkersTest, OneWorkerOnlyWhenFreeMemoryCannotHoldASecond) {
    const auto& given = GetParam();
    auto chosen = chooseWorkers(given.requested, given.freeBytes, given.cores);
    EXPECT_EQ(chosen.count, given.count);
    EXPECT_EQ(chosen.heldToOne, given.heldToOne);
}

// Room is tested for two workers only, so 6 asked for with roomForTwo on 2 cores stays 6. The
// names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkersTest,
    testing::Values(WorkersCase{"DefaultWithRoomLeavesTheCountToTheEngine", {}, roomForTwo, 8, 0, false},
                    WorkersCase{"DefaultWithoutRoomIsOne", {}, roomForTwo - 1, 8, 1, true},
                    WorkersCase{"DefaultOnOneCoreNeedsNoRoom", {}, workerBytes, 1, 0, false},
                    WorkersCase{"AskedForWithRoomIsKept", 6, roomForTwo, 2, 6, false},
                    WorkersCase{"AskedForWithoutRoomIsOne", 6, roomForTwo - 1, 8, 1, true},
                    WorkersCase{"OneAskedForIsNeverHeld", 1, 0, 8, 1, false},
                    WorkersCase{"MemoryUnknownKeepsTheCount", 4, std::nullopt, 8, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
