#pragma once

#include <functional>
#include <string>

#include "app/shell.hpp"

namespace app {

// Whether something already sits at `path`.
using PathTaken = std::function<bool(const std::string& path)>;

// The open dialog for a document to redact, starting in `folder` ("" leaves the start to
// the dialog).
FileDialog documentDialog(const std::string& folder);
// The save dialog for the redacted copy of `documentPath`: `folder`, or the document's own
// folder when that is "", the document's base name with "_pii" before the extension, and a
// filter for that extension. The extension is the text from the last "." after the last
// "/". A proposed name that is taken becomes the first free "NAME_pii (2).EXT",
// "NAME_pii (3).EXT", and so on.
FileDialog saveDialog(const std::string& documentPath, const std::string& folder, const PathTaken& taken);

}  // namespace app
