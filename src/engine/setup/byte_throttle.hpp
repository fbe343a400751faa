#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Decides which byte counts of a download are worth reporting: the first, then at most one
// per interval, so a fast connection does not flood the page with events; `settled` lets
// the final count through whenever it was held back.
class ByteThrottle {
public:
    using Clock = std::chrono::steady_clock;

    explicit ByteThrottle(Clock::duration interval) : interval(interval) {}

    // True when `received` at `now` should be reported; it then counts as reported.
    bool pass(Clock::time_point now, std::uint64_t received) {
        if (any && (received == reported || now - last < interval)) {
            return false;
        }
        any = true;
        last = now;
        reported = received;
        return true;
    }

    // True when the download's final count `received` has not been reported yet.
    bool settled(std::uint64_t received) {
        const bool pending = !any || received != reported;
        any = true;
        reported = received;
        return pending;
    }

private:
    Clock::duration interval;
    bool any = false;  // whether a count was reported yet
    Clock::time_point last{};
    std::uint64_t reported = 0;
};

}  // namespace engine
