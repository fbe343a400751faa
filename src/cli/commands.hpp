#pragma once

#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "engine/manager.hpp"
#include "process/context.hpp"

namespace cli {

// Exit statuses shared by every subcommand.
inline constexpr int succeeded = 0;
inline constexpr int failed = 1;
inline constexpr int misused = 2;

// What a subcommand gets: the app's Manager and data folder, a context that Ctrl-C ends,
// the arguments after the subcommand's name, standard input and the two output streams.
struct Invocation {
    engine::Manager& manager;
    const std::filesystem::path& dataFolder;
    const process::Context& context;
    std::span<const std::string> arguments;
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

struct Subcommand {
    std::string_view name;
    std::string_view usage;  // arguments, as shown by --help
    std::string_view summary;
    int (*run)(const Invocation&);
};

// Every subcommand, in the order --help lists them (subcommands.cpp).
std::span<const Subcommand> subcommands();

int status(const Invocation& invocation);
int redact(const Invocation& invocation);
int setup(const Invocation& invocation);

// Prints one setup stage with its percentage, and nothing for a download's byte counts;
// on a terminal the stages share one line.
void showProgress(std::ostream& err, const engine::Progress& progress, bool terminal);

}  // namespace cli
