#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands.hpp"
#include "engine/paths.hpp"
#include "engine/redaction/save_location.hpp"

namespace cli {

namespace {

// What a warm French pipeline takes, the largest of the five.
constexpr std::uint64_t pipelineBytes = 500ULL << 20;

struct Options {
    std::vector<std::string> documents;
    std::string language = "en";
    std::optional<std::string> output;
    std::optional<std::string> outputFolder;
    std::optional<std::size_t> jobs;
    bool samePlaceholders = false;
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
        } else if (!operandsOnly && (argument == "--language" || argument == "--output" ||
                                     argument == "--output-dir" || argument == "--jobs")) {
            if (at + 1 == arguments.size()) {
                invocation.err << argument << " needs a value\n";
                return std::nullopt;
            }
            const auto& value = arguments[++at];
            if (argument == "--language") {
                options.language = value;
            } else if (argument == "--output") {
                options.output = value;
            } else if (argument == "--output-dir") {
                options.outputFolder = value;
            } else {
                std::size_t jobs = 0;
                auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
                if (error != std::errc{} || end != value.data() + value.size() || jobs == 0) {
                    invocation.err << "--jobs needs a positive number\n";
                    return std::nullopt;
                }
                options.jobs = jobs;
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
    return options;
}

// The bytes of memory the system can still hand out, when it says.
std::optional<std::uint64_t> availableMemory() {
    std::ifstream info("/proc/meminfo");
    std::string key;
    std::uint64_t kibibytes = 0;
    std::string unit;
    while (info >> key >> kibibytes >> unit)
        if (key == "MemAvailable:") return kibibytes * 1024;
    return std::nullopt;
}

// One engine for each core, as far as free memory holds a pipeline for each; never more
// than there are documents.
std::size_t defaultJobs(std::size_t documents) {
    std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    auto memory = availableMemory();
    std::size_t fit = memory ? std::max<std::uint64_t>(1, *memory / pipelineBytes) : cores;
    return std::min({cores, fit, documents});
}

// Redacts `document` and saves the copy at `destination`, which is checked first: a
// destination that cannot take the copy is told before the redaction, not after it.
engine::Outcome<engine::Result> redactOne(engine::Manager& manager, const process::Context& context,
                                          const std::string& document, const std::string& language,
                                          const std::string& destination, const std::string& placeholders = {}) {
    if (auto location = engine::saveLocation(document, destination); !location)
        return std::unexpected(location.error());
    auto result = manager.Redact(context, document, language, {}, placeholders);
    if (!result) return result;
    auto saved = manager.SaveRedactedFile(context, destination);
    if (!saved) return std::unexpected(saved.error());
    result->Output = *saved;
    return result;
}

std::string destinationOf(const Options& options, const std::string& document) {
    auto beside = engine::proposedSavePath(document);
    if (!options.outputFolder) return beside;
    return (std::filesystem::path(*options.outputFolder) / std::filesystem::path(beside).filename()).string();
}

// Several documents, `jobs` at a time, each job with a Manager and so a warm engine of its
// own; one JSON line each, in the order they finish. Shared placeholders number each
// document after the ones before it, so such a set runs one document at a time, in order.
int redactSet(const Invocation& invocation, const Options& options) {
    std::size_t jobs = std::min(options.jobs.value_or(defaultJobs(options.documents.size())), options.documents.size());
    if (options.samePlaceholders) jobs = 1;
    // The set's placeholder table; only the one job of such a set touches it.
    std::string placeholders = options.samePlaceholders ? "{}" : "";
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> anyFailed = false;
    std::mutex printing;
    auto work = [&](engine::Manager& manager) {
        for (std::size_t at; (at = next++) < options.documents.size();) {
            const auto& document = options.documents[at];
            auto outcome = redactOne(manager, invocation.context, document, options.language,
                                     destinationOf(options, document), placeholders);
            if (outcome && options.samePlaceholders) placeholders = outcome->Placeholders;
            auto line = outcome ? nlohmann::json(*outcome) : nlohmann::json{{"error", outcome.error()}};
            line["document"] = document;
            std::lock_guard guard(printing);
            invocation.out << line.dump() << '\n' << std::flush;
            if (!outcome) anyFailed = true;
        }
    };
    std::vector<std::unique_ptr<engine::Manager>> others;
    for (std::size_t job = 1; job < jobs; ++job)
        others.push_back(std::make_unique<engine::Manager>(invocation.dataFolder, engine::Manager::Emit{}));
    {
        std::vector<std::jthread> helpers;
        for (auto& manager : others) helpers.emplace_back([&work, &manager] { work(*manager); });
        work(invocation.manager);
    }
    return anyFailed ? failed : succeeded;
}

}  // namespace

int redact(const Invocation& invocation) {
    auto options = parse(invocation);
    if (!options) return misused;
    if (options->documents.size() > 1 || options->outputFolder || options->jobs || options->samePlaceholders)
        return redactSet(invocation, *options);

    const auto& document = options->documents.front();
    auto result = redactOne(invocation.manager, invocation.context, document, options->language,
                            options->output.value_or(engine::proposedSavePath(document)));
    if (!result) {
        invocation.err << result.error() << '\n';
        return failed;
    }
    invocation.out << nlohmann::json(*result).dump() << '\n';
    return succeeded;
}

}  // namespace cli
