#include <nlohmann/json.hpp>

#include "engine/engine_request.hpp"
#include "engine/manager.hpp"
#include "engine/messages.hpp"
#include "engine/paths.hpp"
#include "engine/private_files.hpp"

namespace engine {

Outcome<Result> Manager::Redact(const process::Context& context, const std::string& path,
                                const std::string& code) {
    std::unique_lock lock(operation, std::try_to_lock);
    if (!lock) return std::unexpected(messages::wait);
    if (!language(code)) return std::unexpected("Choose a supported document language.");
    if (path.empty()) return std::unexpected("Choose a file to redact.");
    discardRedaction();
    if (!markerIsCurrent()) return std::unexpected(messages::needsSetup);

    auto parent = temporaryFolder();
    sweepStaleRunFolders(parent);
    auto folder = RunFolder::create(parent);
    if (!folder)
        return std::unexpected("Could not create a temporary document. Check available disk space.");
    auto output = folder->path() / ("redacted" + extension(path));

    // The data folder is narrowed again here too: it may have been opened up since setup.
    if (!makeFolderPrivate(root) || !extractSources())
        return std::unexpected("Could not prepare the document engine.");

    auto answer = askEngine(context, redactionRequest(path, code, output.string(), folder->findings().string()));
    if (!answer) return std::unexpected(answer.error());
    Result result;
    try {
        result = answer->get<Result>();
    } catch (const nlohmann::json::exception&) {
        return std::unexpected("The document engine returned an invalid response.");
    }
    if (result.Output.empty()) return std::unexpected("No redacted document was produced.");

    {
        std::lock_guard guard(state);
        lastOutput.clear();
        pendingOutput = output;
    }
    pendingDocument = path;
    temporaryDirectory = std::move(*folder);
    result.Output.clear();
    return result;
}

}  // namespace engine
