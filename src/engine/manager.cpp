/*
 * Answers whether the private runtime is ready, and holds small helpers for paths, progress and
 * waiting copies. Readiness takes two steps under the operation lock: the ready marker is
 * compared, and only if it is current does a Python child process import the packages and look for
 * the pipelines. The probe's output or failure becomes one sentence for the user. The short
 * queries take only the state lock, so they need not wait for a long operation.
 */
#include "engine/manager.hpp"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/paths.hpp"
#include "engine/private_files.hpp"
#include "process/command.hpp"

namespace engine {

namespace {

constexpr auto probeDeadline = std::chrono::seconds(60);

// "German", "German and French", "German, Spanish and French".
std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// The probe prints the pipeline packages it could not find, separated by spaces.
Outcome<void> missingPipelines(const std::string& output) {
    std::vector<std::string> missing;
    std::istringstream words(output);
    for (std::string word; words >> word;) {
        auto row = std::ranges::find(languages, word, [](const auto& entry) { return entry.second.Model; });
        // A word that is no known package means the output is not the expected list, so the whole
        // answer is refused.
        if (row == languages.end()) return std::unexpected("The installation check gave an answer it could not read.");
        missing.emplace_back(row->second.Name);
    }
    if (missing.empty()) return {};
    return std::unexpected("Language support for " + listed(missing) + " is missing.");
}

}  // namespace

Manager::Manager(std::filesystem::path root, Emit emit, CodeHost codeHost)
    : root(clean(root)), emit(std::move(emit)), codeHost(std::move(codeHost)) {}

std::filesystem::path Manager::uv() const { return root / "tools" / "uv"; }

std::filesystem::path Manager::python() const { return root / "environment" / "bin" / "python"; }

void Manager::progress(const std::string& stage, int percent) const {
    if (emit) emit(Progress{stage, percent, {}, {}});
}

ByteReport Manager::byteProgress(const std::string& stage, int percent, std::optional<std::uint64_t> size) const {
    if (!emit) return {};
    // The lambda holds its own copy of `emit` and no pointer to the Manager, so the report does
    // not depend on this object's lifetime.
    return [emit = emit, stage, percent, size](std::uint64_t received, std::uint64_t announced) {
        std::optional<std::uint64_t> total = size;
        // An announced size of 0 counts as unknown and leaves the total empty.
        if (!total && announced > 0) total = announced;
        emit(Progress{stage, percent, received, total});
    };
}

bool Manager::markerIsCurrent() const {
    return holdsExactly(clean(root / "ready"), readyMarker);
}

engine::Status Manager::Status(const process::Context& context) {
    // Held during the probe as well, so an operation that takes this lock cannot change the
    // runtime while it is tested.
    std::lock_guard lock(operation);
    // Without a current marker the Problem stays empty: setup is still due, and nothing is
    // reported as damaged.
    if (!markerIsCurrent()) return {false, root.string(), {}};
    // A current marker says setup finished once, so a failing probe means damage since.
    auto probed = probe(context);
    return {probed.has_value(), root.string(), probed ? std::string() : probed.error()};
}

std::string Manager::LastOutput() {
    std::lock_guard lock(state);
    return lastOutput;
}

std::size_t Manager::UnsavedCopies() {
    // Copies come and go under both locks, so this one alone is enough for reading the count.
    std::lock_guard lock(state);
    return copies.size();
}

Outcome<void> Manager::probe(const process::Context& context) const {
    auto names = nlohmann::json::array();
    for (const auto& [code, row] : languages) names.push_back(row.Model);
    // A JSON array of plain strings is also a valid Python list, so it is pasted in directly.
    // find_spec locates a pipeline without loading it, and the star prints the missing names
    // separated by spaces.
    std::string program = "import spacy, docx, lxml, phonenumbers, pikepdf, importlib.util; names=" +
                          names.dump() + "; print(*[n for n in names if not importlib.util.find_spec(n)])";

    std::error_code error;
    if (!std::filesystem::is_regular_file(python(), error))
        return std::unexpected("The private Python runtime is missing.");
    // -B: the probe reads the bytecode that setup compiled but never writes any.
    process::Command command(python().string(), {"-I", "-B", "-c", program},
                             context.withTimeout(probeDeadline));
    command.standardOutput(process::Stream::capture);
    auto status = command.run();
    if (!status) {
        // The caller's own context is asked first, so that a stop by the caller is not reported as
        // the probe's deadline running out.
        if (context.ended()) return std::unexpected("The installation check was stopped.");
        if (status.error() == std::errc::timed_out)
            return std::unexpected("The installation check did not finish in time.");
        return std::unexpected("The private Python runtime could not be started.");
    }
    // A failed import raises an exception, which ends Python with a nonzero status.
    if (*status != 0) return std::unexpected("The document engine's packages are damaged.");
    return missingPipelines(command.output());
}

void Manager::discardRedaction() {
    // Each run folder goes with everything in it, the copy and the run's findings, once
    // `gone` ends: outside the short lock.
    PendingCopies gone;
    // Declared after `gone`, the guard is destroyed first, so the lock is released before the
    // folders are removed.
    std::lock_guard guard(state);
    std::swap(gone, copies);
}

}  // namespace engine
