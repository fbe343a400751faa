#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands.hpp"
#include "cli/decisions.hpp"
#include "engine/json_bytes.hpp"
#include "engine/messages.hpp"
#include "engine/redaction/save_location.hpp"
#include "engine/redaction/workers.hpp"

namespace cli {

namespace {

constexpr char oneWorker[] = "Free memory holds one worker only: the documents are redacted on one core.\n";

struct Options {
    std::vector<std::string> documents;
    std::string language = "en";
    std::optional<std::string> output;
    std::optional<std::string> outputFolder;
    std::optional<std::size_t> jobs;
    bool samePlaceholders = false;
    std::optional<std::string> findings;
    Decisions decisions;

    static bool takesValue(std::string_view option) {
        for (std::string_view name : {"--language", "--output", "--output-dir", "--jobs", "--findings", "--keep",
                                      "--also", "--keep-file", "--also-file", "--decisions"})
            if (option == name) return true;
        return false;
    }

    // False when the value cannot be one of the option's.
    bool set(std::string_view option, const std::string& value) {
        if (option == "--language") language = value;
        if (option == "--output") output = value;
        if (option == "--output-dir") outputFolder = value;
        if (option == "--findings") findings = value;
        if (option == "--keep") decisions.keep.push_back(value);
        if (option == "--also") decisions.also.push_back(value);
        if (option == "--keep-file") decisions.keepFiles.push_back(value);
        if (option == "--also-file") decisions.alsoFiles.push_back(value);
        if (option == "--decisions") decisions.file = value;
        if (option == "--jobs") {
            std::size_t count = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
            if (error != std::errc{} || end != value.data() + value.size() || count == 0) return false;
            jobs = count;
        }
        return true;
    }

    // A set is several documents, or one with an option that only a set takes.
    bool isSet() const { return documents.size() > 1 || outputFolder || jobs || samePlaceholders; }
};

// The options, or nothing once a usage error has been told.
std::optional<Options> parse(const Invocation& invocation) {
    Options options;
    const auto& arguments = invocation.arguments;
    bool operandsOnly = false;  // after "--", as for a document named "--x.txt"
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const auto& argument = arguments[at];
        if (!operandsOnly && argument == "--") {
            operandsOnly = true;
        } else if (!operandsOnly && Options::takesValue(argument)) {
            if (at + 1 == arguments.size()) {
                invocation.err << argument << " needs a value\n";
                return std::nullopt;
            }
            if (!options.set(argument, arguments[++at])) {
                invocation.err << argument << " needs a positive number\n";
                return std::nullopt;
            }
        } else if (!operandsOnly && argument == "--same-placeholders") {
            options.samePlaceholders = true;
        } else if (!operandsOnly && argument.starts_with("--")) {
            invocation.err << "unexpected argument: " << argument << '\n';
            return std::nullopt;
        } else {
            options.documents.push_back(argument);
        }
    }
    if (options.documents.empty()) {
        invocation.err << "redact needs a DOCUMENT\n";
        return std::nullopt;
    }
    if (options.output && (options.documents.size() > 1 || options.outputFolder)) {
        invocation.err << "unexpected argument: " << options.documents[1 % options.documents.size()] << '\n';
        return std::nullopt;
    }
    if (options.isSet() && (options.findings || options.decisions.given())) {
        invocation.err << "--findings, --keep, --also, their files and --decisions take one DOCUMENT\n";
        return std::nullopt;
    }
    const auto& decisions = options.decisions;
    if (decisions.file && decisions.listed()) {
        invocation.err << "--decisions takes the place of --keep, --also and their files\n";
        return std::nullopt;
    }
    if (std::ranges::count(decisions.keepFiles, "-") + std::ranges::count(decisions.alsoFiles, "-") > 1) {
        invocation.err << "standard input (-) can be read once\n";
        return std::nullopt;
    }
    return options;
}

// Redacts `document`, applies the options' decisions and saves the copy: at --output, else
// in the output folder or beside the document under the name the engine proposes, known
// only once it ran. The destination is checked first with the name that stands for it
// then: what cannot be done is told before the redaction, not after it. The answer is the
// line to print; the review's values stay out of it, as a terminal's output is often kept.
engine::Outcome<nlohmann::json> redactOne(engine::Manager& manager, const process::Context& context,
                                          const Options& options, const std::string& document, std::istream& input,
                                          const std::string& placeholders, std::string& grownPlaceholders) {
    auto folder = std::filesystem::path(options.outputFolder.value_or(std::filesystem::path(document).parent_path()));
    auto freeCopy = [&](const std::string& proposed) {
        return (folder / engine::freeCopyName(folder, document, proposed)).string();
    };
    auto destination = options.output.value_or(freeCopy({}));
    if (auto location = engine::saveLocation(document, destination); !location)
        // A copy cannot be saved beside a document that is not there: that is what to say.
        return std::unexpected(engine::pathTaken(document) ? location.error() : engine::messages::noDocument);
    if (options.findings)
        if (auto location = engine::freeLocation(*options.findings); !location)
            return std::unexpected(location.error());
    const auto& decisions = options.decisions;
    auto chosen = decisions.given() ? decisionsText(decisions, input) : std::expected<std::string, std::string>();
    if (!chosen) return std::unexpected(chosen.error());

    auto result = manager.Redact(context, document, options.language, {}, placeholders);
    if (!result) return std::unexpected(result.error());
    grownPlaceholders = result->Placeholders;
    // Publishing never replaces a file, so a name taken meanwhile is refused, not lost.
    if (!options.output) destination = freeCopy(result->Name);
    nlohmann::json answer = *result;
    if (options.findings)
        if (auto saved = manager.SaveFindings(context, *options.findings); !saved) return std::unexpected(saved.error());
    if (decisions.given()) {
        auto review = manager.ReviewRedaction(context, *chosen);
        if (!review) return std::unexpected(review.error());
        answer = {{"counts", (*review)["counts"]}, {"warnings", (*review)["warnings"]}, {"changes", (*review)["changes"]}};
    }
    auto saved = manager.SaveRedactedFile(context, destination);
    if (!saved) return std::unexpected(saved.error());
    answer["output"] = *saved;
    return answer;
}

// Several documents, one after another on the one warm engine, whose workers share each
// document's pieces; one JSON line each, in order. Shared placeholders number each
// document after the ones before it.
int redactSet(const Invocation& invocation, const Options& options) {
    // The set's placeholder table, grown by each document in turn.
    std::string placeholders = options.samePlaceholders ? "{}" : "";
    bool anyFailed = false;
    for (const auto& document : options.documents) {
        std::string grown;
        auto outcome = redactOne(invocation.manager, invocation.context, options, document, invocation.in,
                                 placeholders, grown);
        if (outcome && options.samePlaceholders) placeholders = grown;
        auto line = outcome ? *outcome : nlohmann::json{{"error", outcome.error()}};
        line["document"] = document;
        invocation.out << engine::dumpBytes(line) << '\n' << std::flush;
        if (!outcome) anyFailed = true;
    }
    return anyFailed ? failed : succeeded;
}

// Makes the output folder, with its missing parents, as `mkdir -p` would; a sentence that
// names it when it cannot be one.
engine::Outcome<void> makeOutputFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && std::filesystem::is_directory(folder, error)) return {};
    return std::unexpected("Could not create the output folder \"" + folder.string() +
                           "\". Choose another folder, then retry.");
}

}  // namespace

int redact(const Invocation& invocation) {
    auto options = parse(invocation);
    if (!options) return misused;
    if (options->outputFolder)
        if (auto made = makeOutputFolder(*options->outputFolder); !made) {
            invocation.err << made.error() << '\n';
            return failed;
        }
    auto workers = engine::chooseWorkers(options->jobs, engine::availableMemory(),
                                         std::max(1U, std::thread::hardware_concurrency()));
    if (workers.heldToOne) invocation.err << oneWorker;
    invocation.manager.SetWorkers(workers.count);
    if (options->isSet()) return redactSet(invocation, *options);

    std::string grown;
    auto answer = redactOne(invocation.manager, invocation.context, *options, options->documents.front(),
                            invocation.in, {}, grown);
    if (!answer) {
        invocation.err << answer.error() << '\n';
        return failed;
    }
    invocation.out << engine::dumpBytes(*answer) << '\n';
    return succeeded;
}

}  // namespace cli
