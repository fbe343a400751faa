#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/commands.hpp"
#include "cli/decisions.hpp"
#include "engine/redaction/save_location.hpp"

namespace cli {

namespace {

// The options that take a value, and where each puts it.
struct Options {
    std::string language = "en";
    std::optional<std::string> output;
    std::optional<std::string> findings;
    Decisions decisions;

    static bool takesValue(std::string_view option) {
        for (std::string_view name : {"--language", "--output", "--findings", "--keep", "--also", "--decisions"})
            if (option == name) return true;
        return false;
    }

    void set(std::string_view option, const std::string& value) {
        if (option == "--language") language = value;
        if (option == "--output") output = value;
        if (option == "--findings") findings = value;
        if (option == "--keep") decisions.keep.push_back(value);
        if (option == "--also") decisions.also.push_back(value);
        if (option == "--decisions") decisions.file = value;
    }
};

}  // namespace

int redact(const Invocation& invocation) {
    std::optional<std::string> document;
    Options options;
    auto arguments = invocation.arguments;
    bool operandsOnly = false;  // after "--", as for a document named "--x.txt"
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const auto& argument = arguments[at];
        if (!operandsOnly && argument == "--") {
            operandsOnly = true;
        } else if (!operandsOnly && Options::takesValue(argument)) {
            if (at + 1 == arguments.size()) {
                invocation.err << argument << " needs a value\n";
                return misused;
            }
            options.set(argument, arguments[++at]);
        } else if ((!operandsOnly && argument.starts_with("--")) || document) {
            invocation.err << "unexpected argument: " << argument << '\n';
            return misused;
        } else {
            document = argument;
        }
    }
    if (!document) {
        invocation.err << "redact needs a DOCUMENT\n";
        return misused;
    }
    const auto& decisions = options.decisions;
    if (decisions.file && (!decisions.keep.empty() || !decisions.also.empty())) {
        invocation.err << "--decisions takes the place of --keep and --also\n";
        return misused;
    }

    // A destination that cannot take the copy is told before the redaction, not after it.
    // Without one, the copy goes beside the document under the name the engine proposes,
    // known only once it ran; the folder is checked with the name that stands for it now.
    auto folder = std::filesystem::path(*document).parent_path();
    auto freeBeside = [&](const std::string& proposed) {
        return (folder / engine::freeName(folder, engine::copyName(*document, proposed), engine::pathTaken)).string();
    };
    auto destination = options.output.value_or(freeBeside({}));
    if (auto location = engine::saveLocation(*document, destination); !location) {
        invocation.err << location.error() << '\n';
        return failed;
    }
    if (options.findings) {
        if (auto location = engine::freeLocation(*options.findings); !location) {
            invocation.err << location.error() << '\n';
            return failed;
        }
    }
    auto chosen = decisions.given() ? decisionsText(decisions) : std::expected<std::string, std::string>();
    if (!chosen) {
        invocation.err << chosen.error() << '\n';
        return failed;
    }

    auto result = invocation.manager.Redact(invocation.context, *document, options.language);
    if (!result) {
        invocation.err << result.error() << '\n';
        return failed;
    }
    // Publishing never replaces a file, so a name taken meanwhile is refused, not lost.
    if (!options.output) destination = freeBeside(result->Name);
    nlohmann::json answer = *result;
    if (options.findings) {
        auto saved = invocation.manager.SaveFindings(invocation.context, *options.findings);
        if (!saved) {
            invocation.err << saved.error() << '\n';
            return failed;
        }
    }
    if (decisions.given()) {
        auto review = invocation.manager.ReviewRedaction(invocation.context, *chosen);
        if (!review) {
            invocation.err << review.error() << '\n';
            return failed;
        }
        // The review's values stay out of the output: a terminal's output is often kept.
        answer = {{"counts", (*review)["counts"]}, {"warnings", (*review)["warnings"]}, {"changes", (*review)["changes"]}};
    }
    auto saved = invocation.manager.SaveRedactedFile(invocation.context, destination);
    if (!saved) {
        invocation.err << saved.error() << '\n';
        return failed;
    }
    answer["output"] = *saved;
    invocation.out << answer.dump() << '\n';
    return succeeded;
}

}  // namespace cli
