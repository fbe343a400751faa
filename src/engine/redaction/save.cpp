/*
 * Puts pending copies, and the findings of a run, where the user wants them. The save methods
 * refuse to start while another operation runs, settle on a free location and hand the bytes to
 * publishFile. A copy that was published leaves the pending set, and its run folder goes with it;
 * one that could not be saved stays pending for another try. The leftovers of saves and runs that
 * died are swept here too.
 */
#include <nlohmann/json.hpp>

#include "engine/manager.hpp"
#include "engine/messages.hpp"
#include "engine/redaction/publish.hpp"
#include "engine/redaction/save_location.hpp"
#include "engine/redaction/transient_record.hpp"

namespace engine {

// Holds the document and either "output" or "error", not both; an empty Error is what marks
// success.
void to_json(nlohmann::json& json, const SavedCopy& saved) {
    json = {{"document", saved.Document}};
    if (saved.Error.empty())
        json["output"] = saved.Output;
    else
        json["error"] = saved.Error;
}

// The caller holds the operation lock. Both callers pass a copy that lives in copies, so the
// reference must not be used once remove has run; the result is built from destination instead.
Outcome<std::string> Manager::publishCopy(const process::Context& context, const PendingCopy& copy,
                                          const std::filesystem::path& destination) {
    if (auto published = publishFile(context, copy.output, destination, transientRecords()); !published) {
        // The location was free when it was checked, but another program may have taken it since,
        // so this answer is still possible here.
        if (published.error().code() == std::errc::file_exists) return std::unexpected(messages::fileExists);
        return std::unexpected(messages::couldNotSave);
    }
    std::optional<PendingCopy> done;  // its folder goes once the lock is released
    // Locals are destroyed in reverse order, so this guard has to stay below "done"; the other way
    // round the folder would be deleted with the state locked.
    std::lock_guard guard(state);
    lastOutput = destination.string();
    done = copies.remove(copy.document);
    return destination.string();
}

Outcome<std::string> Manager::SaveRedactedFile(const process::Context& context,
                                               const std::string& path) {
    std::unique_lock lock(operation, std::try_to_lock);
    if (!lock) return std::unexpected(messages::wait);
    auto* copy = copies.opened();
    if (!copy) return std::unexpected(messages::redactFirst);
    auto absolute = saveLocation(copy->output.string(), path);
    if (!absolute) return std::unexpected(absolute.error());
    return publishCopy(context, *copy, *absolute);
}

namespace {

// The folder below `folder` that takes the copy of a document at `relative`, created when
// missing.
Outcome<std::filesystem::path> copyFolder(const std::string& folder, const std::string& relative) {
    // Without a subfolder the chosen folder is used as it stands and is not created.
    if (relative.empty()) return std::filesystem::path(folder);
    auto target = std::filesystem::path(folder) / relative;
    std::error_code error;
    std::filesystem::create_directories(target, error);
    // The return value of create_directories is no use here: it is false for a folder that already
    // existed.
    if (error || !std::filesystem::is_directory(target, error)) return std::unexpected(messages::couldNotSave);
    return target;
}

}  // namespace

// The call as a whole fails only when another operation runs or nothing is pending. A document
// that cannot be saved gets its error in its own entry, and the rest go on.
Outcome<std::vector<SavedCopy>> Manager::SaveAll(const process::Context& context, const std::string& folder,
                                                 const std::map<std::string, std::string>& subfolders) {
    std::unique_lock lock(operation, std::try_to_lock);
    if (!lock) return std::unexpected(messages::wait);
    if (copies.empty()) return std::unexpected(messages::redactFirst);
    // The names are copied out first because publishCopy removes entries from copies, which would
    // upset a loop over it.
    std::vector<std::string> documents;
    for (const auto& copy : copies.all()) documents.push_back(copy.document);
    std::vector<SavedCopy> saved;
    for (const auto& document : documents) {
        const auto& copy = *copies.find(document);
        // Named one at a time, so that two documents of the same name get " (2)" apart;
        // a name taken meanwhile by another program is refused by the save itself.
        auto relative = subfolders.find(document);
        // An error passes down the three steps: when the folder cannot be made, no location is
        // sought and nothing is published. Two documents named "a.docx" without a usable proposed
        // name become "a_pii.docx" and "a_pii (2).docx" in one folder, as the first is on disk
        // before the second is named.
        auto target = copyFolder(folder, relative == subfolders.end() ? std::string() : relative->second);
        auto location = target ? freeLocation((*target / freeCopyName(*target, copy.document, copy.name)).string())
                               : Outcome<std::filesystem::path>(std::unexpected(target.error()));
        auto output = location ? publishCopy(context, copy, *location) : Outcome<std::string>(std::unexpected(location.error()));
        saved.push_back({document, output.value_or(""), output ? "" : output.error()});
    }
    return saved;
}

// The copy stays pending, so it can still be reviewed or saved. The file's extension is not
// compared with the document's.
Outcome<std::string> Manager::SaveFindings(const process::Context& context, const std::string& path) {
    std::unique_lock lock(operation, std::try_to_lock);
    if (!lock) return std::unexpected(messages::wait);
    auto* copy = copies.opened();
    if (!copy) return std::unexpected(messages::redactFirst);
    auto absolute = freeLocation(path);
    if (!absolute) return std::unexpected(absolute.error());
    if (auto published = publishFile(context, copy->folder.findings(), *absolute, transientRecords()); !published) {
        if (published.error().code() == std::errc::file_exists) return std::unexpected(messages::fileExists);
        return std::unexpected("Could not save the findings. Check folder permissions and available disk space, then retry.");
    }
    return absolute->string();
}

std::filesystem::path Manager::transientRecords() const { return root / "saving"; }

// Takes no operation lock: the sweeps pass over folders and notes whose flock is held, also by
// this process.
void Manager::RemoveLeftovers() {
    sweepStaleRunFolders(temporaryFolder());
    sweepTransients(transientRecords());
}

// Waits for a running operation to end, where the save methods would turn the caller away.
void Manager::DiscardRedaction() {
    std::lock_guard lock(operation);
    discardRedaction();
}

}  // namespace engine
