/*
 * Publishes the pending redacted document at the path the user chose, then discards the redaction.
 * The checks run before publishing, and a failure at any step returns ahead of the discard.
 */
#include "engine/manager.hpp"
#include "engine/messages.hpp"
#include "engine/paths.hpp"
#include "engine/publish.hpp"

namespace engine {

Outcome<std::string> Manager::SaveRedactedFile(const process::Context& context,
                                               const std::string& path) {
    // A save never waits for another operation: it fails at once, whereas DiscardRedaction blocks
    // until the lock is free.
    std::unique_lock lock(operation, std::try_to_lock);
    if (!lock) return std::unexpected(messages::wait);
    if (pendingOutput.empty()) return std::unexpected("Redact a document first.");
    if (path.empty()) return std::unexpected("Choose where to save the redacted document.");
    if (!equalFold(extension(pendingOutput.string()), extension(path)))
        return std::unexpected("Save the redacted document with the same file extension as the original.");

    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    if (error) return std::unexpected("Could not access the save location. Choose another folder.");
    absolute = clean(absolute);

    if (auto published = publishFile(context, pendingOutput, absolute); !published) {
        if (published.error().code() == std::errc::file_exists)
            return std::unexpected("A file already exists at this location. Choose a different name or folder.");
        return std::unexpected(
            "Could not save the redacted file. Check folder permissions and available disk space, then retry.");
    }
    {
        std::lock_guard guard(state);
        lastOutput = absolute.string();
    }
    // The operation lock is already held here, so this calls the inner discardRedaction;
    // DiscardRedaction would take the lock a second time.
    discardRedaction();
    return absolute.string();
}

void Manager::DiscardRedaction() {
    std::lock_guard lock(operation);
    discardRedaction();
}

}  // namespace engine
