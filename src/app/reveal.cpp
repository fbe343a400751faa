/*
 * Checks that the saved copy is still there before asking the shell to show it, so that a missing
 * file and a file manager that fails get different sentences.
 */
#include "app/reveal.hpp"

#include <chrono>
#include <filesystem>

namespace app {

namespace {
constexpr auto revealLimit = std::chrono::seconds(15);
}

engine::Outcome<void> revealFile(Shell& shell, const process::Context& context, const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute;
    // An empty path is kept away from absolute and refused below with the same sentence as a
    // failed conversion.
    if (!path.empty()) absolute = std::filesystem::absolute(path, error);
    if (path.empty() || error) return std::unexpected("Could not find the saved document.");

    auto status = std::filesystem::status(absolute, error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status))
        return std::unexpected("Could not find the saved document. It may have been moved or deleted.");

    if (!shell.reveal(absolute, context.withTimeout(revealLimit)))
        return std::unexpected("Could not open the document folder. The saved path is shown in the app.");
    return {};
}

}  // namespace app
