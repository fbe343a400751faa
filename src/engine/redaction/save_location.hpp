#pragma once

#include <filesystem>
#include <functional>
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

// Whether something already sits at `path`.
using PathTaken = std::function<bool(const std::string& path)>;
// Whether anything sits at `path`, a link that leads nowhere included: it still holds the name.
bool pathTaken(const std::string& path);

// The base name proposed for the redacted copy of `document`: `proposed`, the name the
// engine made without the personal details it found, when it is a plain file name with the
// document's extension; otherwise the document's base name with "_pii" before its
// extension ("/a/Report.final.docx" gives "Report.final_pii.docx", "notes" "notes_pii").
std::string copyName(std::string_view document, std::string_view proposed);

// `name` when nothing sits at it in `folder`, else the first free "STEM (2).EXT",
// "STEM (3).EXT", and so on. A folder where every name is taken up to 9999 gets that last
// one: the save itself never replaces a file.
std::string freeName(const std::filesystem::path& folder, const std::string& name, const PathTaken& taken);

// The name the copy of `document` takes in `folder`: its copyName, made free there.
std::string freeCopyName(const std::filesystem::path& folder, std::string_view document, std::string_view proposed,
                         const PathTaken& taken = pathTaken);

// The absolute, cleaned `path` when nothing is there yet and its folder can take a new
// file, or the sentence that tells why not; saveLocation's checks other than the name's.
Outcome<std::filesystem::path> freeLocation(const std::string& path);

}  // namespace engine
