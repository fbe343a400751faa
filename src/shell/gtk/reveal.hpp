#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "process/context.hpp"

namespace shell::gtk {

// Runs a program with its arguments under a context and reports its exit status.
using RunProgram = std::function<std::expected<int, std::error_code>(
    const std::string& program, const std::vector<std::string>& arguments, const process::Context& context)>;

// Runs through process::Command, output discarded.
std::expected<int, std::error_code> runProgram(const std::string& program, const std::vector<std::string>& arguments,
                                               const process::Context& context);

// "file://" and the absolute path, every byte but letters, digits, "-._~/" percent-encoded.
std::string fileUri(const std::filesystem::path& file);

// Asks the desktop's file manager over the session bus to show `file` selected; when that
// fails, opens the file's folder with the desktop's default handler. True when one of the
// two succeeded; nothing is tried after `context` has ended.
bool showInFileManager(const std::filesystem::path& file, const process::Context& context, const RunProgram& run);

}  // namespace shell::gtk
