/*
 * Holds the copies in a vector and remembers the open one by its document's name, looked up again
 * at each use, so that growth or erasure cannot leave it dangling. Pointers from find have no such
 * protection: use them before the next add, remove or clear.
 */
#include "engine/redaction/pending_copies.hpp"

#include <algorithm>

namespace engine {

namespace {

auto ofDocument(const std::string& document) {
    return [&document](const PendingCopy& copy) { return copy.document == document; };
}

}  // namespace

void PendingCopies::add(PendingCopy copy) {
    // Must precede the next line, because remove clears openDocument when it names this document.
    remove(copy.document);
    openDocument = copy.document;
    copies.push_back(std::move(copy));
}

bool PendingCopies::open(const std::string& document) {
    if (std::ranges::none_of(copies, ofDocument(document))) return false;
    openDocument = document;
    return true;
}

PendingCopy* PendingCopies::find(const std::string& document) {
    auto found = std::ranges::find_if(copies, ofDocument(document));
    return found == copies.end() ? nullptr : &*found;
}

// Taken by value, since a caller may pass a string held in the very copy that is moved out here.
std::optional<PendingCopy> PendingCopies::remove(std::string document) {
    if (openDocument == document) openDocument.clear();
    auto found = std::ranges::find_if(copies, ofDocument(document));
    if (found == copies.end()) return std::nullopt;
    std::optional<PendingCopy> taken(std::move(*found));
    copies.erase(found);
    return taken;
}

void PendingCopies::clear() {
    copies.clear();
    openDocument.clear();
}

}  // namespace engine
