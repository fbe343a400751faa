#pragma once

#include <string>
#include <string_view>

namespace engine {

// The line that asks the engine to redact `document` in `language` into `output`, for its
// standard input: one JSON object, {"input", "language", "output"}, in ASCII, ended by a
// line feed. Names are bytes and need not be UTF-8: a byte that is not part of a valid
// sequence travels as the escaped lone surrogate U+DC00 + byte, which the engine turns
// back into that byte.
std::string redactionRequest(std::string_view document, std::string_view language, std::string_view output);

// The line that asks the engine which language `document` looks written in: {"detect"},
// escaped and ended like the redaction's.
std::string languageRequest(std::string_view document);

}  // namespace engine
