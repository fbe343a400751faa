#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/redaction/run_folder.hpp"

namespace engine {

// A redacted copy waiting to be saved, in its run's private folder.
struct PendingCopy {
    RunFolder folder;
    std::filesystem::path output;  // the copy as the run, or the review after it, wrote it
    std::string document;          // the original, as the user gave it
    std::string language;          // the language it was redacted in
    std::string name;              // the base name the engine proposed for the copy
    bool sharesPlaceholders = false;  // numbered with the other documents of its set
    int reviews = 0;               // names each review's copy
};

// The copies of one document or of a set, in the order their documents were redacted, one
// per document; one of them is open: the one a review or a single save works on.
class PendingCopies {
public:
    // Stands `copy` in for any earlier copy of its document, and opens it.
    void add(PendingCopy copy);
    // Opens the copy of `document`; false when it has none.
    bool open(const std::string& document);
    // The open copy; null when none is.
    PendingCopy* opened() { return find(openDocument); }
    // The copy of `document`; null when it has none.
    PendingCopy* find(const std::string& document);
    // Takes out the copy of `document`; its folder goes with everything in it when the
    // answer does.
    std::optional<PendingCopy> remove(std::string document);
    void clear();

    std::vector<PendingCopy>& all() { return copies; }
    std::size_t size() const { return copies.size(); }
    bool empty() const { return copies.empty(); }

private:
    std::vector<PendingCopy> copies;
    std::string openDocument;  // empty when none is open
};

}  // namespace engine
