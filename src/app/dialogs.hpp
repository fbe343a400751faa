#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/shell.hpp"
#include "engine/redaction/save_location.hpp"

namespace app {

using engine::PathTaken;

// Each dialog speaks the interface language `language`.

// The open dialog for documents to redact, starting in `folder` ("" leaves the start to
// the dialog).
FileDialog documentDialog(const std::string& folder, std::string_view language);
// The dialog for a folder of documents to redact, starting in `folder`.
FileDialog documentFolderDialog(const std::string& folder, std::string_view language);
// The dialog for the folder where "Save all" saves a set's copies, starting in `folder`.
FileDialog saveAllDialog(const std::string& folder, std::string_view language);
// The save dialog for the redacted copy of `documentPath`: `folder`, or the document's own
// folder when that is "", the copy's name (engine::copyName of `proposedName`, the name the
// engine proposed, "" for none), and a filter for the document's extension. The extension
// is the text from the last "." after the last "/". A proposed name that is taken becomes
// the first free "NAME_pii (2).EXT", "NAME_pii (3).EXT", and so on.
FileDialog saveDialog(const std::string& documentPath, const std::string& folder, const PathTaken& taken,
                      std::string_view language, const std::string& proposedName = {});
// The save dialog shown again after the user chose `taken`, where a file already is: it
// opens in that folder, says why it came back, and proposes the first free name there.
FileDialog saveDialogAgain(const FileDialog& dialog, const std::string& taken, const PathTaken& isTaken,
                           std::string_view language);

}  // namespace app
