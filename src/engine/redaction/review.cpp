/*
 * Runs the open copy through the engine again with the user's decisions and the stored value
 * lists, then puts the new result in the pending copy's place. ReviewRedaction takes the operation
 * lock and reads the decisions; review does the work and relies on its caller for that lock, since
 * Redact calls it while holding it too. The value list methods go straight to the stored lists
 * without that lock.
 */
#include <nlohmann/json.hpp>

#include "engine/bounded_json.hpp"
#include "engine/engine_request.hpp"
#include "engine/manager.hpp"
#include "engine/messages.hpp"
#include "engine/paths.hpp"
#include "engine/private_files.hpp"
#include "engine/value_lists.hpp"

namespace engine {

Outcome<nlohmann::json> Manager::ReviewRedaction(const process::Context& context, const std::string& decisions,
                                                 std::string* setPlaceholders) {
    std::unique_lock lock(operation, std::try_to_lock);
    if (!lock) return std::unexpected(messages::wait);
    auto* copy = copies.opened();
    if (!copy) return std::unexpected(messages::redactFirst);
    // No decisions count as an empty object, so a review can run for the lists alone. A value of
    // another kind, such as [1], is refused.
    auto chosen = decisions.empty() ? nlohmann::json::object() : parseBounded(decisions);
    if (!chosen.is_object()) return std::unexpected("The review's decisions could not be read.");
    return review(context, *copy, std::move(chosen), setPlaceholders);
}

Outcome<nlohmann::json> Manager::review(const process::Context& context, PendingCopy& copy, nlohmann::json chosen,
                                        std::string* setPlaceholders) {
    auto lists = standingLists(root);
    if (!lists) return std::unexpected(lists.error());
    // The stored lists win: a "lists" entry in the caller's decisions is dropped or overwritten,
    // never sent on.
    if (lists->empty()) chosen.erase("lists");
    else chosen["lists"] = std::move(*lists);

    // Each review writes a copy of its own, so the pending one stands until the new one does.
    auto output = copy.folder.path() / ("reviewed-" + std::to_string(++copy.reviews) + extension(copy.document));
    if (!makeFolderPrivate(root) || !extractSources())
        return std::unexpected("Could not prepare the document engine.");
    // Placeholders travel both ways only when the caller passed a string and the copy was made
    // with shared ones; otherwise the engine gets an empty string and the caller's stays as it
    // was.
    bool shared = setPlaceholders && copy.sharesPlaceholders;
    auto answer = askEngine(context, copy.language,
                            applyRequest(copy.document, copy.folder.findings().string(), output.string(), chosen,
                                         shared ? *setPlaceholders : std::string()));
    std::error_code error;
    // A copy that a failed call left behind never stands in for the pending one.
    if (!answer) {
        std::filesystem::remove(output, error);
        return std::unexpected(answer.error());
    }
    auto review = answer->find("review");
    if (review == answer->end() || !review->is_object() || !std::filesystem::is_regular_file(output, error)) {
        std::filesystem::remove(output, error);
        return std::unexpected("The document engine returned an invalid response.");
    }

    // The new copy has passed its checks, so the old file can go. Should this removal fail, the
    // leftover still goes with the run folder.
    std::filesystem::remove(copy.output, error);
    copy.output = output;
    if (auto grown = answer->find("placeholders"); shared && grown != answer->end() && grown->is_object())
        *setPlaceholders = grown->dump();
    return std::move(*review);
}

Outcome<std::string> Manager::ValueListText(ValueList list) { return readValueList(root, list); }

Outcome<void> Manager::SetValueList(ValueList list, const std::string& text) {
    return writeValueList(root, list, text);
}

}  // namespace engine
