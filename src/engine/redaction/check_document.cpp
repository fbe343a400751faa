#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/engine_request.hpp"
#include "engine/manager.hpp"
#include "engine/private_files.hpp"
#include "process/command.hpp"

namespace engine {

namespace {

// The engine reads the document without loading a pipeline, in well under a second; a
// stalled one must not hold the operation lock for long.
constexpr auto detectDeadline = std::chrono::seconds(30);

}  // namespace

void to_json(nlohmann::json& json, const DocumentCheck& check) {
    json = {{"language", check.Language}, {"problem", check.Problem}};
}

DocumentCheck Manager::CheckDocument(const process::Context& context, const std::string& path) {
    std::unique_lock lock(operation, std::try_to_lock);
    if (!lock || path.empty() || !markerIsCurrent()) return {};
    if (!makeFolderPrivate(root) || !extractSources()) return {};

    // The name goes on the engine's standard input, as a redaction's does.
    process::Command engine(python().string(), {"-I", (root / "engine" / "bridge.py").string()},
                            context.withTimeout(detectDeadline));
    engine.standardInput(languageRequest(path))
        .standardOutput(process::Stream::capture)
        .standardError(process::Stream::capture);
    auto status = engine.run();
    if (!status || *status != 0) return {};
    DocumentCheck check;
    try {
        auto answer = nlohmann::json::parse(engine.output());
        if (answer.value("confident", false)) {
            auto code = answer.at("language").get<std::string>();
            if (language(code)) check.Language = code;
        }
        if (auto problem = answer.find("problem"); problem != answer.end() && problem->is_string())
            check.Problem = problem->get<std::string>();
    } catch (const nlohmann::json::exception&) {
        return {};
    }
    return check;
}

}  // namespace engine
