#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/manager.hpp"

namespace engine {

// Where a redacted copy of a file named `copy` may be saved when the user asks for `path`:
// the absolute, cleaned path, or the sentence that tells why not. It refuses an empty
// path, a different extension, a path where something exists already and a folder that
// cannot take a new file. Checked before any byte is written, so a full disk or a long
// redaction never hides one of these answers; the save itself still never replaces a file.
Outcome<std::filesystem::path> saveLocation(std::string_view copy, const std::string& path);

// The absolute, cleaned `path` when nothing is there yet and its folder can take a new
// file, or the sentence that tells why not; saveLocation's checks other than the name's.
Outcome<std::filesystem::path> freeLocation(const std::string& path);

}  // namespace engine
