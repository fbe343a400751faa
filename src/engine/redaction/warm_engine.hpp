#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <expected>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "process/context.hpp"

namespace engine {

// A document engine that serves one request after another (bridge.py --serve) with the
// pipeline of one language kept loaded, so that a redaction does not pay its start.
// The engine runs on a thread of this object's own from start to end: a child is killed
// when the thread that started it ends, which is also what ends it when this program dies,
// SIGKILL included. Destroying the object ends the engine.
class WarmEngine {
public:
    using OnProgress = std::function<void(std::int64_t done, std::int64_t total)>;

    // How long a cancelled request may take to be answered before the engine is ended.
    static constexpr std::chrono::seconds cancelGrace{3};

    // Starts `python -I bridge --serve` for requests in `language`, its pipeline on
    // `workers` workers (0: the engine's default, one for each core).
    WarmEngine(std::filesystem::path python, std::filesystem::path bridge, std::string language,
               std::size_t workers = 0);
    WarmEngine(const WarmEngine&) = delete;
    WarmEngine& operator=(const WarmEngine&) = delete;
    ~WarmEngine();

    const std::string& language() const { return code; }
    std::size_t workers() const { return workerCount; }
    // Has the engine load the pipeline now rather than at the first request, without
    // waiting for it; the next ask() takes the answer out of the way.
    void prepare();
    // False once the engine has ended (an idle end, a crash) or could not start.
    bool running() const;

    // Sends one request line (without its line feed) and returns the answer line; the
    // progress lines before it go to `onProgress`. When the context ends first the engine
    // is asked to cancel the request and keeps its pipeline; the call then fails with the
    // context's error once the engine has answered, or has been ended for not answering
    // within cancelGrace. Fails with broken_pipe when the engine ended before it answered,
    // and with the error of its start (no_such_file_or_directory: no interpreter).
    std::expected<std::string, std::error_code> ask(const process::Context& context, const std::string& request,
                                                    const OnProgress& onProgress = {});

private:
    void keep(std::filesystem::path python, std::filesystem::path bridge);
    void received(std::string_view chunk);
    // Sends a line; a request (not a cancel) awaits one answer more, even when it could
    // not be sent whole.
    bool send(const std::string& line, bool request = true);
    // Takes lines until the answer to the last request sent, which it returns; empty when
    // the engine ended, the stop came or `until` passed first.
    std::optional<std::string> answer(std::unique_lock<std::mutex>& lock, const std::stop_token& stop,
                                      std::chrono::steady_clock::time_point until, const OnProgress& onProgress);

    const std::string code;
    const std::size_t workerCount;
    process::Context lifetime;
    std::mutex asking;  // one request at a time
    mutable std::mutex lock;
    std::condition_variable_any changed;
    std::deque<std::string> lines;  // guarded by lock
    std::string partial;            // guarded by lock
    int input = -1;                 // guarded by lock
    bool started = false;           // guarded by lock
    bool ended = false;             // guarded by lock
    int unanswered = 0;             // requests sent and not answered yet; guarded by lock
    std::error_code startError;     // guarded by lock
    std::jthread keeper;            // last: it uses every member above
};

}  // namespace engine
