#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The user's standing lists, kept in the data folder and applied to every document beneath
// its own review: values always to redact, a line each as VALUE or VALUE=KIND (a PERSON
// when the kind is left out), and values never to redact, a line each.
enum class ValueList { always, never };

// The list's file in the data folder at `root`.
std::filesystem::path valueListPath(const std::filesystem::path& root, ValueList list);

// One value to redact as the engine takes it, {"value", "kind"}, from VALUE[=KIND]; the
// last "=" starts the kind, in any case. Nothing when the kind is none of the kinds.
std::optional<nlohmann::json> addition(std::string_view line);

// The lines of a list's text, each trimmed, blank ones left out.
std::vector<std::string_view> listLines(std::string_view text);

// The list's text as it is kept: each line trimmed, blank lines and repeats dropped, and a
// kind written in capitals; or the sentence that tells which line cannot be taken.
std::expected<std::string, std::string> keptText(ValueList list, std::string_view text);

// The list's text; empty when the user never wrote it.
std::expected<std::string, std::string> readValueList(const std::filesystem::path& root, ValueList list);
// Keeps `text` as the list (keptText's form), in a private folder of the data folder,
// replacing the file at once so a redaction reads either list whole.
std::expected<void, std::string> writeValueList(const std::filesystem::path& root, ValueList list,
                                                std::string_view text);

// The "lists" member of a review's decisions, {"keep": [...], "also": [...]}; an empty
// object when both lists are empty.
std::expected<nlohmann::json, std::string> standingLists(const std::filesystem::path& root);

}  // namespace engine
