#include "engine/manager.hpp"

#include <chrono>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/paths.hpp"
#include "engine/private_files.hpp"
#include "process/command.hpp"

namespace engine {

namespace {

constexpr auto probeDeadline = std::chrono::seconds(60);

}  // namespace

Manager::Manager(std::filesystem::path root, Emit emit, CodeHost codeHost)
    : root(clean(root)), emit(std::move(emit)), codeHost(std::move(codeHost)) {}

std::filesystem::path Manager::uv() const { return root / "tools" / "uv"; }

std::filesystem::path Manager::python() const { return root / "environment" / "bin" / "python"; }

void Manager::progress(const std::string& stage, int percent) const {
    if (emit) emit(Progress{stage, percent});
}

ByteReport Manager::byteProgress(const std::string& stage, int percent, std::optional<std::uint64_t> size) const {
    if (!emit) return {};
    return [emit = emit, stage, percent, size](std::uint64_t received, std::uint64_t announced) {
        std::optional<std::uint64_t> total = size;
        if (!total && announced > 0) total = announced;
        emit(Progress{stage, percent, received, total});
    };
}

bool Manager::markerIsCurrent() const {
    return holdsExactly(clean(root / "ready"), readyMarker);
}

engine::Status Manager::Status(const process::Context& context) {
    std::lock_guard lock(operation);
    bool ready = markerIsCurrent() && probe(context).has_value();
    return {ready, root.string()};
}

std::string Manager::LastOutput() {
    std::lock_guard lock(state);
    return lastOutput;
}

bool Manager::HasUnsavedCopy() {
    std::lock_guard lock(state);
    return !pendingOutput.empty();
}

Outcome<void> Manager::probe(const process::Context& context) const {
    auto names = nlohmann::json::array();
    for (const auto& [code, row] : languages) names.push_back(row.Model);
    std::string program = "import spacy, docx, lxml, phonenumbers, importlib.util; names=" +
                          names.dump() + "; assert all(importlib.util.find_spec(n) for n in names)";

    // -B: the probe reads the bytecode that setup compiled but never writes any.
    process::Command command(python().string(), {"-I", "-B", "-c", program},
                             context.withTimeout(probeDeadline));
    auto status = command.run();
    if (!status) return std::unexpected("The interpreter could not be run: " + status.error().message());
    if (*status != 0)
        return std::unexpected("The interpreter check ended with status " + std::to_string(*status));
    return {};
}

void Manager::discardRedaction() {
    {
        std::lock_guard guard(state);
        pendingOutput.clear();
    }
    temporaryDirectory.reset();
}

}  // namespace engine
