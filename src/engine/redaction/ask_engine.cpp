#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/manager.hpp"
#include "engine/messages.hpp"
#include "process/command.hpp"

namespace engine {

namespace {

constexpr auto runDeadline = std::chrono::minutes(30);

}  // namespace

Outcome<nlohmann::json> Manager::askEngine(const process::Context& context, const std::string& request) {
    // The names go on the engine's standard input: any local user can read a command line.
    process::Command engine(python().string(), {"-I", (root / "engine" / "bridge.py").string()},
                            context.withTimeout(runDeadline));
    engine.standardInput(request)
        .standardOutput(process::Stream::capture)
        .standardError(process::Stream::capture);
    auto status = engine.run();
    if (!status && status.error() == std::errc::no_such_file_or_directory)
        return std::unexpected(messages::needsSetup);
    if (!status && status.error() == std::errc::operation_canceled)
        return std::unexpected("Redaction cancelled. You can start it again at any time.");
    if (!status || *status != 0)
        return std::unexpected("Could not process the document. Check setup and file permissions.");

    auto answer = nlohmann::json::parse(engine.output(), nullptr, false);
    if (!answer.is_object()) return std::unexpected("The document engine returned an invalid response.");
    if (auto error = answer.find("error"); error != answer.end()) {
        if (!error->is_string()) return std::unexpected("The document engine returned an invalid response.");
        return std::unexpected(error->get<std::string>());
    }
    return answer;
}

}  // namespace engine
