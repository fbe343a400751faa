#pragma once

#include <string>

#include "app/shell.hpp"

namespace app {

// The open dialog for a document to redact.
FileDialog documentDialog();
// The save dialog for the redacted copy of `documentPath`: the document's folder, its base
// name with "_pii" before the extension, and a filter for that extension. The extension is
// the text from the last "." after the last "/".
FileDialog saveDialog(const std::string& documentPath);

}  // namespace app
