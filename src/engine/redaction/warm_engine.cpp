#include "engine/redaction/warm_engine.hpp"

#include <optional>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "process/command.hpp"

namespace engine {

namespace {

constexpr char cancelLine[] = R"({"cancel": true})";

// The [done, total] of a progress line; nothing for any other line.
std::optional<std::pair<std::int64_t, std::int64_t>> progressOf(const std::string& line) {
    auto value = nlohmann::json::parse(line, nullptr, false);
    if (!value.is_object() || !value.contains("progress")) return std::nullopt;
    const auto& pair = value["progress"];
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number_integer())
        return std::nullopt;
    return std::pair{pair[0].get<std::int64_t>(), pair[1].get<std::int64_t>()};
}

}  // namespace

WarmEngine::WarmEngine(std::filesystem::path python, std::filesystem::path bridge, std::string language,
                       std::size_t workers)
    : code(std::move(language)), workerCount(workers), keeper([this, python = std::move(python), bridge = std::move(bridge)] {
          keep(python, bridge);
      }) {}

void WarmEngine::prepare() { send(nlohmann::json{{"prepare", code}}.dump()); }

WarmEngine::~WarmEngine() {
    {
        // The end of its input ends the engine in an orderly way; the end of its lifetime
        // then stops whatever is left of it.
        std::lock_guard guard(lock);
        if (input >= 0) ::close(std::exchange(input, -1));
    }
    lifetime.cancel();
}

void WarmEngine::keep(std::filesystem::path python, std::filesystem::path bridge) {
    std::vector<std::string> arguments{"-I", bridge.string(), "--serve"};
    if (workerCount > 0) arguments.insert(arguments.end(), {"--workers", std::to_string(workerCount)});
    process::Command engine(python.string(), arguments, lifetime);
    engine.conversation()
        .standardOutput(process::Stream::capture)
        .onOutput([this](std::string_view chunk) { received(chunk); });
    auto start = engine.start();
    {
        std::lock_guard guard(lock);
        started = true;
        if (start) input = engine.takeInput();
        else startError = start.error();
        ended = !start;
    }
    changed.notify_all();
    if (!start) return;
    engine.wait();
    {
        std::lock_guard guard(lock);
        // An engine that answers once and ends may leave its line unterminated.
        if (!partial.empty()) lines.push_back(std::exchange(partial, {}));
        ended = true;
    }
    changed.notify_all();
}

void WarmEngine::received(std::string_view chunk) {
    {
        std::lock_guard guard(lock);
        partial.append(chunk);
        std::size_t end;
        while ((end = partial.find('\n')) != std::string::npos) {
            lines.push_back(partial.substr(0, end));
            partial.erase(0, end + 1);
        }
    }
    changed.notify_all();
}

bool WarmEngine::running() const {
    std::lock_guard guard(lock);
    return !ended;
}

bool WarmEngine::send(const std::string& line, bool request) {
    std::unique_lock guard(lock);
    changed.wait(guard, [&] { return started; });
    if (input < 0) return false;
    // An engine may answer and end before it has read the request: its answer counts.
    if (request) ++unanswered;
    std::string data = line + "\n";
    std::size_t sent = 0;
    while (sent < data.size()) {
        ssize_t count = ::send(input, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

std::optional<std::string> WarmEngine::answer(std::unique_lock<std::mutex>& guard, const std::stop_token& stop,
                                              std::chrono::steady_clock::time_point until,
                                              const OnProgress& onProgress) {
    while (unanswered > 0) {
        changed.wait_until(guard, stop, until, [&] { return !lines.empty() || ended; });
        if (lines.empty()) return std::nullopt;
        std::string line = std::move(lines.front());
        lines.pop_front();
        if (auto progress = progressOf(line)) {
            // Only the last request runs while earlier ones are answered already.
            if (onProgress && unanswered == 1) {
                guard.unlock();
                onProgress(progress->first, progress->second);
                guard.lock();
            }
            continue;
        }
        // Earlier answers are those of the prepare line or of a request given up on.
        if (--unanswered == 0) return line;
    }
    return std::nullopt;
}

std::expected<std::string, std::error_code> WarmEngine::ask(const process::Context& context,
                                                            const std::string& request,
                                                            const OnProgress& onProgress) {
    std::lock_guard one(asking);
    if (context.ended()) return std::unexpected(context.error());
    send(request);
    std::unique_lock guard(lock);
    if (startError) return std::unexpected(startError);
    if (auto line = answer(guard, context.token(), std::chrono::steady_clock::time_point::max(), onProgress))
        return *line;
    if (!context.ended()) return std::unexpected(std::make_error_code(std::errc::broken_pipe));
    guard.unlock();
    // Cancelled: the engine answers the request with its cancel message and stays warm,
    // unless it does not answer in time.
    if (send(cancelLine, false)) {
        guard.lock();
        if (answer(guard, {}, std::chrono::steady_clock::now() + cancelGrace, {})) return std::unexpected(context.error());
        guard.unlock();
    }
    lifetime.cancel();
    // Nothing of the run is left behind: the engine and its children are reaped first.
    guard.lock();
    changed.wait(guard, [&] { return ended; });
    return std::unexpected(context.error());
}

}  // namespace engine
