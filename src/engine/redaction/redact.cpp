#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/engine_request.hpp"
#include "engine/manager.hpp"
#include "engine/messages.hpp"
#include "engine/paths.hpp"
#include "engine/private_files.hpp"
#include "engine/value_lists.hpp"

namespace engine {

Outcome<void> Manager::PrepareEngine(const std::string& code) {
    if (!language(code)) return std::unexpected("Choose a supported document language.");
    if (!markerIsCurrent()) return std::unexpected(messages::needsSetup);
    {
        std::unique_lock lock(operation, std::try_to_lock);
        // A running operation (setup, a redaction) starts what it needs itself.
        if (!lock) return {};
        if (!makeFolderPrivate(root) || !extractSources())
            return std::unexpected("Could not prepare the document engine.");
    }
    std::lock_guard guard(warmth);
    // The engine loads its pipeline while the user reads the page; nothing waits for it.
    if (keepWarm(code)) warm->prepare();
    return {};
}

void Manager::CancelRedaction() {
    std::lock_guard guard(state);
    if (cancelRedaction) cancelRedaction();
}

Outcome<Result> Manager::Redact(const process::Context& context, const std::string& path,
                                const std::string& code, const WarmEngine::OnProgress& onProgress,
                                const std::string& placeholders, OtherCopies others) {
    std::unique_lock lock(operation, std::try_to_lock);
    if (!lock) return std::unexpected(messages::wait);
    if (!language(code)) return std::unexpected("Choose a supported document language.");
    if (path.empty()) return std::unexpected("Choose a file to redact.");
    if (others == OtherCopies::discard) {
        discardRedaction();
    } else {
        std::optional<PendingCopy> earlier;  // its folder goes once the lock is released
        std::lock_guard guard(state);
        earlier = copies.remove(path);
    }
    if (!markerIsCurrent()) return std::unexpected(messages::needsSetup);
    // A list that cannot be applied is told before the run, not after it.
    auto lists = standingLists(root);
    if (!lists) return std::unexpected(lists.error());

    auto parent = temporaryFolder();
    sweepStaleRunFolders(parent);
    auto folder = RunFolder::create(parent);
    if (!folder)
        return std::unexpected("Could not create a temporary document in the temporary folder " + shownPath(parent) +
                               ". Check the space available there.");
    auto output = folder->path() / ("redacted" + extension(path));

    // The data folder is narrowed again here too: it may have been opened up since setup.
    if (!makeFolderPrivate(root) || !extractSources())
        return std::unexpected("Could not prepare the document engine.");

    auto run = context.withCancel();
    {
        std::lock_guard guard(state);
        cancelRedaction = [run] { run.cancel(); };
    }
    auto answer = askEngine(
        run, code, redactionRequest(path, code, output.string(), folder->findings().string(), placeholders), onProgress);
    {
        std::lock_guard guard(state);
        cancelRedaction = nullptr;
    }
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
        copies.add({.folder = std::move(*folder), .output = output, .document = path, .language = code, .name = result.Name,
                    .sharesPlaceholders = !placeholders.empty()});
    }
    result.Output.clear();
    if (lists->empty()) return result;

    // The lists hold for every copy, also one saved unseen with its set: the run's own copy
    // never waits without them.
    auto* copy = copies.opened();
    auto listed = review(context, *copy, nlohmann::json::object(), placeholders.empty() ? nullptr : &result.Placeholders);
    std::vector<std::string> warnings;
    try {
        if (listed) {
            result.Counts = listed->at("counts").get<std::map<std::string, std::int64_t>>();
            warnings = listed->at("warnings").get<std::vector<std::string>>();
        }
    } catch (const nlohmann::json::exception&) {
        listed = std::unexpected("The document engine returned an invalid response.");
    }
    if (!listed) {
        std::optional<PendingCopy> failed;  // its folder goes once the lock is released
        std::lock_guard guard(state);
        failed = copies.remove(path);
        return std::unexpected(listed.error());
    }
    // The run's warnings stand: some are about the detection, which the review does not repeat.
    for (const auto& warning : warnings)
        if (std::ranges::find(result.Warnings, warning) == result.Warnings.end()) result.Warnings.push_back(warning);
    return result;
}

Outcome<void> Manager::OpenCopy(const std::string& document) {
    std::unique_lock lock(operation, std::try_to_lock);
    if (!lock) return std::unexpected(messages::wait);
    if (!copies.open(document)) return std::unexpected(messages::redactFirst);
    return {};
}

Outcome<void> Manager::DropCopy(const std::string& document) {
    std::unique_lock lock(operation, std::try_to_lock);
    if (!lock) return std::unexpected(messages::wait);
    std::optional<PendingCopy> dropped;  // its folder goes once the lock is released
    std::lock_guard guard(state);
    dropped = copies.remove(document);
    return {};
}

std::string Manager::ProposedName(const std::string& document) {
    // A copy's name is set as it joins the copies, under this lock: no need to wait for a
    // running operation.
    std::lock_guard lock(state);
    const auto* copy = copies.find(document);
    return copy ? copy->name : std::string();
}

}  // namespace engine
