#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace app {

// A path given for a set that is not taken, and why, in a sentence for the user.
struct SkippedPath {
    std::string Path;
    std::string Reason;
};

// The documents a drop or a choice of several paths makes a set of.
struct DocumentListing {
    std::vector<std::string> Documents;
    std::vector<SkippedPath> Skipped;
    // The folder each document found in a sub-folder of a given folder sits in, relative to
    // that folder ("2024/March"): the place its copy takes under the folder "Save all" uses.
    // The page is not told.
    std::map<std::string, std::string> Folders;
};

void to_json(nlohmann::json& json, const DocumentListing& listing);

// The most documents one set takes: a folder dropped by mistake, a home folder, must not
// become days of work.
inline constexpr std::size_t setLimit = 1000;

// The documents among `paths`, in the order given, each once. A folder gives the
// documents in it and in its sub-folders, sorted by path; hidden files and folders (a
// name that starts with ".") are skipped, a hidden folder as one path. Links are skipped:
// the engine refuses a linked file, and a linked folder could lead a walk round in
// circles. An empty document is skipped as the engine would refuse it. What is not a
// document is skipped with the reason.
DocumentListing listDocuments(const std::vector<std::string>& paths, std::size_t limit = setLimit);

}  // namespace app
