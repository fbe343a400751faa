#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

// How many workers the engine's pipeline runs on, and whether free memory held it to one.
struct Workers {
    std::size_t count = 0;  // 0: the engine takes one for each core, as free memory allows
    bool heldToOne = false;
};

// What a worker holds of its own beside the pipeline that every worker shares: a batch of
// pieces in the French pipeline, the largest of the five. The engine measures its workers
// once they run; this is what it assumes until then.
inline constexpr std::uint64_t workerBytes = 300ULL << 20;
// What the one loaded French pipeline takes.
inline constexpr std::uint64_t pipelineBytes = 500ULL << 20;

// The workers for `requested` (none: the engine's default) on `cores` cores, given the
// bytes of memory the system can still hand out, when it says: one worker only when that
// cannot hold the pipeline and a second worker beside the first.
Workers chooseWorkers(std::optional<std::size_t> requested, std::optional<std::uint64_t> freeBytes,
                      std::size_t cores);

// The bytes of memory the system can still hand out, when it says.
std::optional<std::uint64_t> availableMemory();

}  // namespace engine
