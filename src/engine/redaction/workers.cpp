/*
 * Decides from the core count and the free memory whether the engine's pipeline may run on several
 * workers.
 */
#include "engine/redaction/workers.hpp"

#include <fstream>
#include <string>

namespace engine {

Workers chooseWorkers(std::optional<std::size_t> requested, std::optional<std::uint64_t> freeBytes,
                      std::size_t cores) {
    bool several = requested ? *requested > 1 : cores > 1;
    // The threshold is 500 + 2 * 300 = 1100 MiB; an unknown amount of free memory never holds the
    // count to one.
    if (several && freeBytes && *freeBytes < pipelineBytes + 2 * workerBytes) return {1, true};
    return {requested.value_or(0), false};
}

std::optional<std::uint64_t> availableMemory() {
    std::ifstream info("/proc/meminfo");
    std::string key;
    std::uint64_t kibibytes = 0;
    std::string unit;
    while (info >> key >> kibibytes >> unit)
        if (key == "MemAvailable:") return kibibytes * 1024;
    return std::nullopt;
}

}  // namespace engine
