#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Paths are bytes, and a JSON string is Unicode. Between the host, the page and the engine,
// a string's valid UTF-8 travels as it is and each byte that is not part of UTF-8 as the
// escaped lone surrogate \udc80 to \udcff (U+DC00 + the byte), which no Unicode text holds:
// Python's "surrogateescape" reads it back as that byte, a page's JavaScript keeps it as it
// is, and parseBytes turns it back into the byte.

// Appends `text` as a JSON string literal; with `ascii`, every character outside ASCII is
// escaped as well.
void appendJsonString(std::string& line, std::string_view text, bool ascii = false);

// `value` as compact JSON text, its strings written by appendJsonString: never fails,
// whatever bytes they hold.
std::string dumpBytes(const nlohmann::json& value);

// JSON text as parseBounded reads it, with each escaped lone surrogate \udc80 to \udcff in
// a string value turned back into its byte; a discarded value when it cannot be read.
nlohmann::json parseBytes(std::string_view text);

}  // namespace engine
