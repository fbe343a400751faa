#include <ostream>

#include "cli/commands.hpp"

namespace cli {

void showProgress(std::ostream& err, const engine::Progress& progress, bool terminal) {
    // A download's byte counts are for the window; printed here they would fill a log with
    // lines that say little.
    if (progress.Received) return;
    // On a terminal each stage replaces the previous one's line. The first stage (3%) is
    // always the first one a setup shows, so it alone starts a fresh line; the cursor
    // always ends below the line, where a failure message then lands.
    if (terminal && progress.Percent != 3) err << "\033[A\r\033[K";
    err << progress.Percent << "% " << progress.Stage << '\n';
}

int setup(const Invocation& invocation) {
    if (!invocation.arguments.empty()) {
        invocation.err << "setup takes no arguments\n";
        return misused;
    }
    // Ctrl-C is this command's cancel button, as the window's is for the app.
    auto cancelOnInterrupt = invocation.context.onEnd([&manager = invocation.manager] { manager.CancelSetup(); });
    auto result = invocation.manager.Setup(invocation.context);
    if (!result) {
        invocation.err << result.error() << '\n';
        return failed;
    }
    return succeeded;
}

}  // namespace cli
