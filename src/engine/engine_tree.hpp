#pragma once

#include <span>
#include <string_view>

namespace engine {

// One entry of the engine tree carried by the executable. Paths use "/" and begin with
// the top folder "python".
struct TreeEntry {
    std::string_view path;
    bool folder;
    std::string_view content;  // empty for folders
};

// Every folder and file of the tree, each folder before its contents. Generated at build
// time from the python/ folder of the source tree.
std::span<const TreeEntry> engineTree();

}  // namespace engine
