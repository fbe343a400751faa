#include <chrono>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/manager.hpp"
#include "engine/messages.hpp"
#include "engine/paths.hpp"
#include "engine/private_files.hpp"
#include "process/command.hpp"

namespace engine {

namespace {

constexpr auto runDeadline = std::chrono::minutes(30);

// A new private folder "zara-deroru-…" in TMPDIR, else /tmp.
std::optional<std::filesystem::path> makeTemporaryFolder() {
    const char* tmpdir = std::getenv("TMPDIR");
    std::filesystem::path parent = tmpdir && *tmpdir ? tmpdir : "/tmp";
    std::string name = (parent / "zara-deroru-XXXXXX").string();
    if (!::mkdtemp(name.data())) return std::nullopt;
    return clean(name);
}

// Removes the run's folder on every way out unless the Manager took it over as the
// pending copy's folder. Declared after the operation lock, so it runs before the lock
// is released.
struct RemoveUnlessAdopted {
    const std::filesystem::path& folder;
    const std::filesystem::path& adopted;
    ~RemoveUnlessAdopted() {
        if (adopted != folder) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
};

}  // namespace

Outcome<Result> Manager::Redact(const process::Context& context, const std::string& path,
                                const std::string& code) {
    std::unique_lock lock(operation, std::try_to_lock);
    if (!lock) return std::unexpected(messages::wait);
    if (!language(code)) return std::unexpected("Choose a supported document language.");
    if (path.empty()) return std::unexpected("Choose a file to redact.");
    discardRedaction();

    auto folder = makeTemporaryFolder();
    if (!folder)
        return std::unexpected("Could not create a temporary document. Check available disk space.");
    RemoveUnlessAdopted cleanup{*folder, temporaryDirectory};
    auto output = *folder / ("redacted" + extension(path));

    // The data folder is narrowed again here too: it may have been opened up since setup.
    if (!makeFolderPrivate(root) || !extractSources())
        return std::unexpected("Could not prepare the document engine.");

    process::Command engine(python().string(),
                            {"-I", (root / "engine" / "bridge.py").string(), path, code, output.string()},
                            context.withTimeout(runDeadline));
    engine.standardOutput(process::Stream::capture).standardError(process::Stream::capture);
    auto status = engine.run();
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
    }
    temporaryDirectory = *folder;
    pendingOutput = output;
    result.Output.clear();
    return result;
}

}  // namespace engine
