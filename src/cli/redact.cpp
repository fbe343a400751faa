#include <filesystem>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "cli/commands.hpp"
#include "engine/redaction/save_location.hpp"

namespace cli {

int redact(const Invocation& invocation) {
    std::optional<std::string> document;
    std::string language = "en";
    std::optional<std::string> output;
    auto arguments = invocation.arguments;
    bool operandsOnly = false;  // after "--", as for a document named "--x.txt"
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const auto& argument = arguments[at];
        if (!operandsOnly && argument == "--") {
            operandsOnly = true;
        } else if (!operandsOnly && (argument == "--language" || argument == "--output")) {
            if (at + 1 == arguments.size()) {
                invocation.err << argument << " needs a value\n";
                return misused;
            }
            (argument == "--language" ? language : output.emplace()) = arguments[++at];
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

    // A destination that cannot take the copy is told before the redaction, not after it.
    // Without one, the copy goes beside the document under the name the engine proposes,
    // known only once it ran; the folder is checked with the name that stands for it now.
    auto folder = std::filesystem::path(*document).parent_path();
    auto freeBeside = [&](const std::string& proposed) {
        return (folder / engine::freeName(folder, engine::copyName(*document, proposed), engine::pathTaken)).string();
    };
    auto destination = output.value_or(freeBeside({}));
    if (auto location = engine::saveLocation(*document, destination); !location) {
        invocation.err << location.error() << '\n';
        return failed;
    }
    auto result = invocation.manager.Redact(invocation.context, *document, language);
    if (!result) {
        invocation.err << result.error() << '\n';
        return failed;
    }
    // Publishing never replaces a file, so a name taken meanwhile is refused, not lost.
    if (!output) destination = freeBeside(result->Name);
    auto saved = invocation.manager.SaveRedactedFile(invocation.context, destination);
    if (!saved) {
        invocation.err << saved.error() << '\n';
        return failed;
    }
    result->Output = *saved;
    invocation.out << nlohmann::json(*result).dump() << '\n';
    return succeeded;
}

}  // namespace cli
