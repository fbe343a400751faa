#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <system_error>

namespace process {

// A cancellation context handed down by a caller: it ends when it is cancelled, when its
// deadline passes, or when the context it was derived from ends. Copies share one state,
// so a copy handed to another thread sees (and causes) the same end.
class Context {
public:
    using Clock = std::chrono::steady_clock;

    // Ends the registered callback's interest in the context when destroyed. A callback
    // that is running on another thread at that moment is waited for.
    class Callback {
    public:
        Callback();
        Callback(Callback&&) noexcept;
        Callback& operator=(Callback&&) noexcept;
        ~Callback();

    private:
        friend class Context;
        struct Registration;
        std::unique_ptr<Registration> registration;
    };

    // A root context that ends only when cancel() is called on it (or a copy of it).
    Context();

    // A context that ends with this one or when cancel() is called on the result.
    [[nodiscard]] Context withCancel() const;
    // A context that also ends `timeout` from now (or at this context's own deadline,
    // whichever comes first).
    [[nodiscard]] Context withTimeout(Clock::duration timeout) const;
    [[nodiscard]] Context withDeadline(Clock::time_point deadline) const;

    // Ends this context and every context derived from it. Later calls do nothing.
    void cancel() const;

    [[nodiscard]] bool ended() const;
    // Why the context ended: std::errc::operation_canceled or std::errc::timed_out;
    // an empty error code while it has not ended.
    [[nodiscard]] std::error_code error() const;
    [[nodiscard]] std::optional<Clock::time_point> deadline() const;
    // For waits that take a std::stop_token (condition_variable_any, jthread).
    [[nodiscard]] std::stop_token token() const;

    // Runs `onEnd` once when the context ends: at once, on this thread, if it has ended
    // already, otherwise on the thread that ends it. The callback must not throw.
    [[nodiscard]] Callback onEnd(std::function<void()> onEnd) const;

    // Sleeps until the context ends or `timeout` passes; true when the context ended.
    bool waitFor(Clock::duration timeout) const;

    struct State;

private:
    explicit Context(std::shared_ptr<State> state);
    std::shared_ptr<State> state;
};

}  // namespace process
