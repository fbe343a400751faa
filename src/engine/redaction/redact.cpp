#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/engine_request.hpp"
#include "engine/manager.hpp"
#include "engine/messages.hpp"
#include "engine/paths.hpp"
#include "engine/private_files.hpp"
#include "process/command.hpp"

namespace engine {

namespace {

constexpr auto runDeadline = std::chrono::minutes(30);

// Before the first setup, and when the private runtime has gone since.
constexpr char needsSetup[] = "Redaction needs the one-time setup. Run the setup, then redact the document again.";

}  // namespace

Outcome<Result> Manager::Redact(const process::Context& context, const std::string& path,
                                const std::string& code) {
    std::unique_lock lock(operation, std::try_to_lock);
    if (!lock) return std::unexpected(messages::wait);
    if (!language(code)) return std::unexpected("Choose a supported document language.");
    if (path.empty()) return std::unexpected("Choose a file to redact.");
    discardRedaction();
    if (!markerIsCurrent()) return std::unexpected(needsSetup);

    auto parent = temporaryFolder();
    sweepStaleRunFolders(parent);
    auto folder = RunFolder::create(parent);
    if (!folder)
        return std::unexpected("Could not create a temporary document. Check available disk space.");
    auto output = folder->path() / ("redacted" + extension(path));

    // The data folder is narrowed again here too: it may have been opened up since setup.
    if (!makeFolderPrivate(root) || !extractSources())
        return std::unexpected("Could not prepare the document engine.");

    // The names go on the engine's standard input: any local user can read a command line.
    process::Command engine(python().string(), {"-I", (root / "engine" / "bridge.py").string()},
                            context.withTimeout(runDeadline));
    engine.standardInput(redactionRequest(path, code, output.string()))
        .standardOutput(process::Stream::capture)
        .standardError(process::Stream::capture);
    auto status = engine.run();
    if (!status && status.error() == std::errc::no_such_file_or_directory) return std::unexpected(needsSetup);
    if (!status && status.error() == std::errc::operation_canceled)
        return std::unexpected("Redaction cancelled. You can start it again at any time.");
    if (!status || *status != 0)
        return std::unexpected("Could not process the document. Check setup and file permissions.");

    Result result;
    try {
        result = nlohmann::json::parse(engine.output()).get<Result>();
    } catch (const nlohmann::json::exception&) {
        return std::unexpected("The document engine returned an invalid response.");
    }
    if (!result.Error.empty()) return std::unexpected(result.Error);
    if (result.Output.empty()) return std::unexpected("No redacted document was produced.");

    {
        std::lock_guard guard(state);
        lastOutput.clear();
        pendingOutput = output;
    }
    temporaryDirectory = std::move(*folder);
    result.Output.clear();
    return result;
}

}  // namespace engine
