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
constexpr char cancelled[] = "Redaction cancelled. You can start it again at any time.";

}  // namespace

std::expected<std::string, std::error_code> Manager::askEngine(const process::Context& context,
                                                               const std::string& code, const std::string& request,
                                                               const WarmEngine::OnProgress& onProgress) {
    std::lock_guard guard(warmth);
    std::expected<std::string, std::error_code> answer;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!warm || warm->language() != code || !warm->running()) {
            warm.reset();  // first, so that no two pipelines are ever loaded at once
            warm = std::make_unique<WarmEngine>(python(), root / "engine" / "bridge.py", code);
        }
        answer = warm->ask(context, request, onProgress);
        if (answer || answer.error() != std::errc::broken_pipe) return answer;
        warm.reset();
    }
    return answer;
}

Outcome<void> Manager::PrepareEngine(const std::string& code) {
    if (!language(code)) return std::unexpected("Choose a supported document language.");
    if (!markerIsCurrent()) return std::unexpected(needsSetup);
    {
        std::unique_lock lock(operation, std::try_to_lock);
        // A running operation (setup, a redaction) starts what it needs itself.
        if (!lock) return {};
        if (!makeFolderPrivate(root) || !extractSources())
            return std::unexpected("Could not prepare the document engine.");
    }
    std::lock_guard guard(warmth);
    if (warm && warm->language() == code && warm->running()) return {};
    warm.reset();
    // The engine loads its pipeline while the user reads the page; nothing waits for it.
    warm = std::make_unique<WarmEngine>(python(), root / "engine" / "bridge.py", code);
    warm->prepare();
    return {};
}

void Manager::CancelRedaction() {
    std::lock_guard guard(state);
    if (cancelRedaction) cancelRedaction();
}

Outcome<Result> Manager::Redact(const process::Context& context, const std::string& path,
                                const std::string& code, const WarmEngine::OnProgress& onProgress,
                                const std::string& placeholders) {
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

    auto run = context.withTimeout(runDeadline).withCancel();
    {
        std::lock_guard guard(state);
        cancelRedaction = [run] { run.cancel(); };
    }
    // The names go on the engine's standard input: any local user can read a command line.
    std::string request = redactionRequest(path, code, output.string());
    request.erase(request.find_last_not_of('\n') + 1);
    if (!placeholders.empty()) request.insert(request.size() - 1, ", \"placeholders\": " + placeholders);
    auto answer = askEngine(run, code, request, onProgress);
    {
        std::lock_guard guard(state);
        cancelRedaction = nullptr;
    }
    if (!answer && answer.error() == std::errc::no_such_file_or_directory) return std::unexpected(needsSetup);
    if (!answer && answer.error() == std::errc::operation_canceled) return std::unexpected(cancelled);
    if (!answer) return std::unexpected("Could not process the document. Check setup and file permissions.");

    Result result;
    try {
        result = nlohmann::json::parse(*answer).get<Result>();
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
