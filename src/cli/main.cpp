// deza-redact-cli: the app's engine host without a window, on the same data folder.
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/commands.hpp"
#include "cli/signal_watcher.hpp"
#include "engine/data_folder.hpp"

namespace {

// The caller picks the stream: standard output for help that was asked for, standard error after a
// misuse, which keeps the text out of piped results.
void printHelp(std::ostream& out) {
    out << "Usage: deza-redact-cli COMMAND [ARGUMENTS]\n\n"
           "Redacts personal details from documents with the Deza Redact engine installed in\n"
           "the app's data folder.\n\nCommands:\n";
    for (const auto& command : cli::subcommands()) {
        out << "  " << command.name;
        if (!command.usage.empty()) out << ' ' << command.usage;
        out << "\n      " << command.summary << '\n';
    }
    out << "\nOptions:\n  -h, --help  Show this help.\n\n"
           "Exit status: 0 on success, 1 on failure, 2 on a usage error. Ctrl-C stops a running\n"
           "command.\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        printHelp(std::cerr);
        return cli::misused;
    }
    if (arguments[0] == "-h" || arguments[0] == "--help" || arguments[0] == "help") {
        printHelp(std::cout);
        return cli::succeeded;
    }
    const cli::Subcommand* chosen = nullptr;
    for (const auto& command : cli::subcommands())
        if (command.name == arguments[0]) chosen = &command;
    if (!chosen) {
        std::cerr << "unknown command: " << arguments[0] << "\n\n";
        printHelp(std::cerr);
        return cli::misused;
    }
    // --help counts anywhere before "--", even where an option's value would stand: "redact a.txt
    // --keep --help" prints this help. The check comes before the data folder is looked up, so
    // help works even when that lookup fails.
    for (const auto& argument : arguments) {
        if (argument == "--") break;  // what follows is operands only
        if (argument == "-h" || argument == "--help") {
            printHelp(std::cout);
            return cli::succeeded;
        }
    }

    auto root = engine::dataFolder();
    if (!root) {
        std::cerr << root.error() << '\n';
        return cli::failed;
    }

    process::Context context;
    // Built before the manager, so that threads the manager starts inherit the blocked signal
    // mask. It is also destroyed after the manager, so a signal still becomes a cancel while the
    // manager winds down.
    cli::SignalWatcher watcher(context);
    engine::Manager manager(*root, [terminal = ::isatty(STDERR_FILENO) == 1](const engine::Progress& progress) {
        cli::showProgress(std::cerr, progress, terminal);
    });
    manager.RemoveLeftovers();
    // The span drops the command's name and only views the arguments, which must stay unchanged
    // while the command runs.
    cli::Invocation invocation{manager, *root, context, std::span(arguments).subspan(1), std::cin, std::cout,
                                std::cerr};
    // The status is kept rather than returned at once, so that the discard below also follows a
    // failed or cancelled command.
    int status = chosen->run(invocation);
    // An unsaved copy never outlives the command, whatever ended it.
    manager.DiscardRedaction();
    return status;
}
