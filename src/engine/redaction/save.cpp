#include "engine/manager.hpp"
#include "engine/messages.hpp"
#include "engine/redaction/publish.hpp"
#include "engine/redaction/save_location.hpp"

namespace engine {

Outcome<std::string> Manager::SaveRedactedFile(const process::Context& context,
                                               const std::string& path) {
    std::unique_lock lock(operation, std::try_to_lock);
    if (!lock) return std::unexpected(messages::wait);
    if (pendingOutput.empty()) return std::unexpected(messages::redactFirst);
    auto absolute = saveLocation(pendingOutput.string(), path);
    if (!absolute) return std::unexpected(absolute.error());

    if (auto published = publishFile(context, pendingOutput, *absolute); !published) {
        if (published.error().code() == std::errc::file_exists) return std::unexpected(messages::fileExists);
        return std::unexpected(messages::couldNotSave);
    }
    {
        std::lock_guard guard(state);
        lastOutput = absolute->string();
    }
    discardRedaction();
    return absolute->string();
}

Outcome<std::string> Manager::SaveFindings(const process::Context& context, const std::string& path) {
    std::unique_lock lock(operation, std::try_to_lock);
    if (!lock) return std::unexpected(messages::wait);
    if (pendingOutput.empty()) return std::unexpected(messages::redactFirst);
    auto absolute = freeLocation(path);
    if (!absolute) return std::unexpected(absolute.error());
    if (auto published = publishFile(context, temporaryDirectory->findings(), *absolute); !published) {
        if (published.error().code() == std::errc::file_exists) return std::unexpected(messages::fileExists);
        return std::unexpected("Could not save the findings. Check folder permissions and available disk space, then retry.");
    }
    return absolute->string();
}

void Manager::DiscardRedaction() {
    std::lock_guard lock(operation);
    discardRedaction();
}

}  // namespace engine
