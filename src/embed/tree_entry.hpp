#pragma once

#include <string_view>

namespace embed {

// One entry of a folder tree compiled into the executable. Paths use "/".
struct TreeEntry {
    std::string_view path;
    bool folder;
    std::string_view content;  // empty for folders
};

}  // namespace embed
