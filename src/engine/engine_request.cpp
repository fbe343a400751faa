#include "engine/engine_request.hpp"

#include <nlohmann/json.hpp>

#include "engine/json_bytes.hpp"

namespace engine {

namespace {

// A JSON string of ASCII characters only, whatever bytes `text` holds.
void appendString(std::string& line, std::string_view text) { appendJsonString(line, text, true); }

// `, "placeholders": TABLE` when `placeholders` is not empty.
void appendPlaceholders(std::string& line, std::string_view placeholders) {
    if (placeholders.empty()) return;
    // The engine's own answer, read back as JSON: its text goes out in ASCII again.
    line += ", \"placeholders\": ";
    line += nlohmann::json::parse(placeholders).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string redactionRequest(std::string_view document, std::string_view language, std::string_view output,
                             std::string_view findings, std::string_view placeholders) {
    std::string line = "{\"input\": ";
    appendString(line, document);
    line += ", \"language\": ";
    appendString(line, language);
    line += ", \"output\": ";
    appendString(line, output);
    if (!findings.empty()) {
        line += ", \"findings\": ";
        appendString(line, findings);
    }
    appendPlaceholders(line, placeholders);
    line += "}\n";
    return line;
}

std::string applyRequest(std::string_view document, std::string_view findings, std::string_view output,
                         const nlohmann::json& decisions, std::string_view placeholders) {
    std::string line = "{\"apply\": {\"input\": ";
    appendString(line, document);
    line += ", \"findings\": ";
    appendString(line, findings);
    line += ", \"output\": ";
    appendString(line, output);
    // Values are text that a document holds, so a byte that is not part of UTF-8 can match
    // nothing: it travels replaced, and the value is reported as not found.
    line += ", \"decisions\": " + decisions.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) +
            ", \"review\": true";
    appendPlaceholders(line, placeholders);
    line += "}}\n";
    return line;
}

std::string languageRequest(std::string_view document) {
    std::string line = "{\"detect\": ";
    appendString(line, document);
    line += "}\n";
    return line;
}

}  // namespace engine
