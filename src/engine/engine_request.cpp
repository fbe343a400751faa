#include "engine/engine_request.hpp"

#include <nlohmann/json.hpp>

#include "engine/paths.hpp"

namespace engine {

namespace {

void appendEscape(std::string& line, char32_t unit) {
    constexpr char digits[] = "0123456789abcdef";
    line += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) line += digits[(unit >> shift) & 0xf];
}

// A JSON string of ASCII characters only, whatever bytes `text` holds.
void appendString(std::string& line, std::string_view text) {
    line += '"';
    for (char32_t point : codePoints(text)) {
        if (point == '"' || point == '\\') {
            line += '\\';
            line += static_cast<char>(point);
        } else if (point >= 0x20 && point < 0x7f) {
            line += static_cast<char>(point);
        } else if (point > 0xffff) {
            appendEscape(line, 0xd800 + ((point - 0x10000) >> 10));
            appendEscape(line, 0xdc00 + ((point - 0x10000) & 0x3ff));
        } else {
            appendEscape(line, point);
        }
    }
    line += '"';
}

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
