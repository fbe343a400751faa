#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The line that asks the engine to redact `document` in `language` into `output`, for its
// standard input: one JSON object, {"input", "language", "output"}, in ASCII, ended by a
// line feed. Names are bytes and need not be UTF-8: a byte that is not part of a valid
// sequence travels as the escaped lone surrogate U+DC00 + byte, which the engine turns
// back into that byte.
// With `findings`, the object also holds "findings": where the engine writes the run's
// findings for a review; with `placeholders` (a JSON object's text), "placeholders": the
// table of a set's documents redacted before.
std::string redactionRequest(std::string_view document, std::string_view language, std::string_view output,
                             std::string_view findings = {}, std::string_view placeholders = {});

// The line that asks the engine to write `document` anew into `output` from the findings
// of its run and a review's `decisions` (a JSON object), without a language pipeline, and
// to answer the review: {"apply": {"input", "findings", "output", "decisions", "review"}},
// escaped and ended like the redaction's; with `placeholders`, also the table of the set
// whose placeholders the document shares.
std::string applyRequest(std::string_view document, std::string_view findings, std::string_view output,
                         const nlohmann::json& decisions, std::string_view placeholders = {});

// The line that asks the engine which language `document` looks written in: {"detect"},
// escaped and ended like the redaction's.
std::string languageRequest(std::string_view document);

}  // namespace engine
