#include "process/context.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace process {

namespace {

enum Reason : int { running = 0, cancelled = 1, timedOut = 2 };

// Sleeps until `stop` is requested or `timeout` passes, whichever comes first.
void sleepUnlessStopped(const std::stop_token& stop, Context::Clock::time_point until) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_until(lock, stop, until, [] { return false; });
}

}  // namespace

struct Context::State {
    // Members are destroyed in reverse order: the timer and the link to the parent go
    // first, while everything their callbacks touch is still alive.
    std::shared_ptr<State> parent;
    std::stop_source source;
    std::atomic<int> reason{running};
    std::optional<Clock::time_point> deadline;
    std::optional<std::stop_callback<std::function<void()>>> parentLink;
    std::jthread timer;
    std::optional<std::stop_callback<std::function<void()>>> timerWake;

    // The first reason wins; it is stored before the stop is requested so that anyone
    // who sees the context ended also sees why.
    void end(int why) {
        int expected = running;
        reason.compare_exchange_strong(expected, why);
        source.request_stop();
    }
};

struct Context::Callback::Registration {
    Registration(std::shared_ptr<State> owner, std::function<void()> onEnd)
        : state(std::move(owner)), callback(state->source.get_token(), std::move(onEnd)) {}

    std::shared_ptr<State> state;  // keeps the stop state's owner alive while registered
    std::stop_callback<std::function<void()>> callback;
};

Context::Callback::Callback() = default;
Context::Callback::Callback(Callback&&) noexcept = default;
Context::Callback& Context::Callback::operator=(Callback&&) noexcept = default;
Context::Callback::~Callback() = default;

Context::Context() : state(std::make_shared<State>()) {}

Context::Context(std::shared_ptr<State> state) : state(std::move(state)) {}

namespace {

std::shared_ptr<Context::State> derive(const std::shared_ptr<Context::State>& parent,
                                       std::optional<Context::Clock::time_point> deadline) {
    auto child = std::make_shared<Context::State>();
    child->parent = parent;
    child->deadline = parent->deadline;
    bool ownTimer = deadline && (!parent->deadline || *deadline < *parent->deadline);
    if (ownTimer) child->deadline = deadline;

    Context::State* raw = child.get();
    const Context::State* from = parent.get();
    child->parentLink.emplace(parent->source.get_token(),
                              [raw, from] { raw->end(from->reason.load()); });
    if (ownTimer && *deadline <= Context::Clock::now()) {
        raw->end(timedOut);
    } else if (ownTimer && !raw->source.stop_requested()) {
        auto until = *deadline;
        raw->timer = std::jthread([raw, until](std::stop_token stop) {
            sleepUnlessStopped(stop, until);
            if (!stop.stop_requested()) raw->end(timedOut);
        });
        // Once the context has ended for any reason the timer has nothing left to do.
        raw->timerWake.emplace(raw->source.get_token(), [raw] { raw->timer.request_stop(); });
    }
    return child;
}

}  // namespace

Context Context::withCancel() const { return Context(derive(state, std::nullopt)); }

Context Context::withTimeout(Clock::duration timeout) const {
    return withDeadline(Clock::now() + timeout);
}

Context Context::withDeadline(Clock::time_point deadline) const {
    return Context(derive(state, deadline));
}

void Context::cancel() const { state->end(cancelled); }

bool Context::ended() const { return state->source.stop_requested(); }

std::error_code Context::error() const {
    if (!ended()) return {};
    return state->reason.load() == timedOut ? std::make_error_code(std::errc::timed_out)
                                            : std::make_error_code(std::errc::operation_canceled);
}

std::optional<Context::Clock::time_point> Context::deadline() const { return state->deadline; }

std::stop_token Context::token() const { return state->source.get_token(); }

Context::Callback Context::onEnd(std::function<void()> onEnd) const {
    Callback result;
    result.registration = std::make_unique<Callback::Registration>(state, std::move(onEnd));
    return result;
}

bool Context::waitFor(Clock::duration timeout) const {
    sleepUnlessStopped(token(), Clock::now() + timeout);
    return ended();
}

}  // namespace process
