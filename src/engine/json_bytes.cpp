/*
 * Carries strings of arbitrary bytes through JSON text and back. Writing walks a value recursively
 * and sends strings and object keys through one escaper, while plain scalars go to the library.
 * Reading takes three passes: escapes that need special care become marked NUL sequences, the
 * bounded parser runs, and the marks in the parsed string values are resolved. The first and last
 * pass must agree on the marked forms, so a change to one needs the matching change in the other.
 */
#include "engine/json_bytes.hpp"

#include <utility>

#include "engine/bounded_json.hpp"
#include "engine/paths.hpp"

namespace engine {

namespace {

constexpr char digits[] = "0123456789abcdef";

// Writes the low 16 bits as four hex digits, highest first. A character above U+FFFF therefore
// needs two calls, one for each surrogate.
void appendEscape(std::string& line, char32_t unit) {
    line += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) line += digits[(unit >> shift) & 0xf];
}

// codePoints gives a stray byte as 0xdc00 plus the byte. ASCII bytes always decode, so the range
// starts at 0xdc80.
bool isLoneByte(char32_t point) { return point >= 0xdc80 && point <= 0xdcff; }

// While parsing, a NUL (which JSON text can only hold escaped) marks what the escapes
// stood for: NUL NUL a NUL, NUL 'x' and two hex digits a byte.
constexpr char marker = '\0';

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The four hex digits of a \u escape at `at` (just after the "u"), or -1.
long unitAt(std::string_view text, std::size_t at) {
    if (at + 4 > text.size()) return -1;
    long unit = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        int digit = hexValue(text[i]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// The text with the escapes of bytes and of NUL rewritten into marked forms that a JSON
// parser accepts.
std::string markEscapes(std::string_view text) {
    std::string marked;
    marked.reserve(text.size());
    bool inString = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (!inString || c != '\\' || at + 1 >= text.size()) {
            if (c == '"') inString = !inString;
            marked += c;
            continue;
        }
        if (text[at + 1] != 'u') {
            // Both characters are taken together, so an escaped quote does not end the string and
            // an escaped backslash does not start another escape.
            marked.append(text.substr(at, 2));
            ++at;
            continue;
        }
        long unit = unitAt(text, at + 2);
        if (unit >= 0xd800 && unit <= 0xdbff && at + 8 <= text.size() && text.substr(at + 6, 2) == "\\u" && unitAt(text, at + 8) >= 0xdc00 &&
            unitAt(text, at + 8) <= 0xdfff) {
            marked.append(text.substr(at, 12));  // a surrogate pair: one character
            at += 11;
        } else if (unit >= 0xdc80 && unit <= 0xdcff) {
            marked += "\\u0000x";  // NUL, 'x', then the byte's two hex digits as they are
            marked += digits[(unit >> 4) & 0xf];
            marked += digits[unit & 0xf];
            at += 5;
        } else if (unit == 0) {
            // A real NUL is doubled so that it cannot be mistaken for the start of a marked byte.
            marked += "\\u0000\\u0000";
            at += 5;
        } else {
            // Only the backslash is copied; the rest of the escape follows as ordinary characters.
            // A malformed escape thus reaches the parser unchanged.
            marked += c;
        }
    }
    return marked;
}

std::string unmark(const std::string& text) {
    if (text.find(marker) == std::string::npos) return text;
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != marker || at + 1 >= text.size()) {
            bytes += text[at];
        } else if (text[at + 1] == marker) {
            bytes += marker;
            ++at;
        } else if (text[at + 1] == 'x' && at + 3 < text.size()) {
            bytes += static_cast<char>(hexValue(text[at + 2]) * 16 + hexValue(text[at + 3]));
            at += 3;
        } else {
            bytes += text[at];
        }
    }
    return bytes;
}

// Iterating an object visits its member values, so keys are left as they were parsed.
void unmarkAll(nlohmann::json& value) {
    if (value.is_string()) value = unmark(value.get_ref<const std::string&>());
    else if (value.is_structured())
        for (auto& member : value) unmarkAll(member);
}

void appendValue(std::string& text, const nlohmann::json& value) {
    if (value.is_string()) {
        appendJsonString(text, value.get_ref<const std::string&>());
    } else if (value.is_object()) {
        text += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!std::exchange(first, false)) text += ',';
            appendJsonString(text, key);
            text += ':';
            appendValue(text, member);
        }
        text += '}';
    } else if (value.is_array()) {
        text += '[';
        bool first = true;
        for (const auto& member : value) {
            if (!std::exchange(first, false)) text += ',';
            appendValue(text, member);
        }
        text += ']';
    } else {
        // Numbers, booleans and null end here. Strings must not, because dump() by default throws
        // on invalid UTF-8.
        text += value.dump();
    }
}

}  // namespace

void appendJsonString(std::string& line, std::string_view text, bool ascii) {
    line += '"';
    std::size_t at = 0;
    for (char32_t point : codePoints(text)) {
        // The bytes this point took up in `text`, which keeps `at` in step with the decoded
        // points. A stray byte took one, although its value would suggest three.
        std::size_t length = isLoneByte(point) || point < 0x80 ? 1 : point < 0x800 ? 2 : point < 0x10000 ? 3 : 4;
        if (point == '"' || point == '\\') {
            line += '\\';
            line += static_cast<char>(point);
        } else if (point >= 0x20 && point < 0x7f) {
            line += static_cast<char>(point);
        } else if (isLoneByte(point) || point < 0x20 || point == 0x7f) {
            appendEscape(line, point);
        } else if (!ascii) {
            // The original UTF-8 bytes are copied as they stand, with no need to encode the point
            // again.
            line.append(text.substr(at, length));
        } else if (point > 0xffff) {
            appendEscape(line, 0xd800 + ((point - 0x10000) >> 10));
            appendEscape(line, 0xdc00 + ((point - 0x10000) & 0x3ff));
        } else {
            appendEscape(line, point);
        }
        at += length;
    }
    line += '"';
}

std::string dumpBytes(const nlohmann::json& value) {
    std::string text;
    appendValue(text, value);
    return text;
}

nlohmann::json parseBytes(std::string_view text) {
    auto value = parseBounded(markEscapes(text));
    if (!value.is_discarded()) unmarkAll(value);
    return value;
}

}  // namespace engine
