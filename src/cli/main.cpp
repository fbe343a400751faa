// deza-redact-cli: the app's engine host without a window, on the same data folder.
#include <csignal>
#include <ctime>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "cli/commands.hpp"
#include "engine/data_folder.hpp"

namespace {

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

// Turns SIGINT and SIGTERM into a cancel of `context`. The signals must already be blocked
// in every thread (children get a clean signal mask from process::Command).
std::jthread cancelOnSignal(const process::Context& context, const sigset_t& signals) {
    return std::jthread([context, signals](std::stop_token stop) {
        const timespec poll{0, 100'000'000};
        while (!stop.stop_requested()) {
            if (::sigtimedwait(&signals, nullptr, &poll) > 0) context.cancel();
        }
    });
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
    for (const auto& argument : arguments) {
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

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    process::Context context;
    auto watcher = cancelOnSignal(context, signals);
    engine::Manager manager(*root, [terminal = ::isatty(STDERR_FILENO) == 1](const engine::Progress& progress) {
        cli::showProgress(std::cerr, progress, terminal);
    });
    cli::Invocation invocation{manager, context, std::span(arguments).subspan(1), std::cout, std::cerr};
    int status = chosen->run(invocation);
    // An unsaved copy never outlives the command, whatever ended it.
    manager.DiscardRedaction();
    return status;
}
