#pragma once

#include <filesystem>
#include <string>

#include "process/context.hpp"

namespace shell::gtk {

// "file://" and the absolute path, every byte but letters, digits, "-._~/" percent-encoded.
std::string fileUri(const std::filesystem::path& file);

// Asks the desktop's file manager over the session bus to show `file` selected; when that
// fails, opens the file's folder with the desktop's default handler for folders. Both are
// calls from this process, so no command line carries the path, and what the desktop starts
// for them is its own: neither waited for nor stopped. True when one of the two succeeded;
// the bus call gives up when `context` ends, and nothing is tried after that.
bool showInFileManager(const std::filesystem::path& file, const process::Context& context);

// Opens `file` with the desktop's default handler for its type: a call from this process as
// above, whose result is left running.
bool openWithDefault(const std::filesystem::path& file);

}  // namespace shell::gtk
