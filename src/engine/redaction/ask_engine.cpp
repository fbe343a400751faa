/*
 * Sends a request to the warm engine and turns the line it answers into JSON or a message for the
 * user. The engine and the worker count are guarded by the warmth mutex, which askEngine holds for
 * the whole exchange, so requests run one at a time and SetWorkers waits for the one under way.
 * keepWarm decides before each attempt whether the present engine will do.
 */
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/json_bytes.hpp"
#include "engine/manager.hpp"
#include "engine/messages.hpp"

namespace engine {

namespace {

constexpr auto runDeadline = std::chrono::minutes(30);

}  // namespace

// Takes no lock itself; askEngine calls it with warmth held. True means a new engine was put in
// place, false that the old one still fits.
bool Manager::keepWarm(const std::string& code) {
    if (warm && warm->language() == code && warm->workers() == workers && warm->running()) return false;
    warm.reset();  // first, so that no two pipelines are ever loaded at once
    warm = std::make_unique<WarmEngine>(python(), root / "engine" / "bridge.py", code, workers);
    return true;
}

void Manager::SetWorkers(std::size_t count) {
    std::lock_guard guard(warmth);
    // The present engine is left alone; the next keepWarm sees the different count and replaces
    // it.
    workers = count;
}

Outcome<nlohmann::json> Manager::askEngine(const process::Context& context, const std::string& code,
                                           const std::string& request, const WarmEngine::OnProgress& onProgress) {
    // The request functions end their line, and the warm engine ends each line it sends.
    auto unended = request.substr(0, request.find_last_not_of('\n') + 1);
    std::expected<std::string, std::error_code> line;
    {
        std::lock_guard guard(warmth);
        for (int attempt = 0; attempt < 2; ++attempt) {
            keepWarm(code);
            line = warm->ask(context.withTimeout(runDeadline), unended, onProgress);
            // Only a broken pipe is tried again, and only once: the reset makes keepWarm build a
            // new engine for the second attempt, which gets a fresh deadline. A second broken pipe
            // ends in the general message below.
            if (line || line.error() != std::errc::broken_pipe) break;
            warm.reset();
        }
    }
    if (!line && line.error() == std::errc::no_such_file_or_directory) return std::unexpected(messages::needsSetup);
    if (!line && line.error() == std::errc::operation_canceled)
        return std::unexpected("Redaction cancelled. You can start it again at any time.");
    if (!line) return std::unexpected("Could not process the document. Check setup and file permissions.");

    auto answer = parseBytes(*line);
    if (!answer.is_object()) return std::unexpected("The document engine returned an invalid response.");
    if (auto error = answer.find("error"); error != answer.end()) {
        if (!error->is_string()) return std::unexpected("The document engine returned an invalid response.");
        return std::unexpected(error->get<std::string>());
    }
    return answer;
}

}  // namespace engine
