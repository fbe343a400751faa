/*
 * Keeps the user's two lists of values, those always to redact and those never to redact, as text
 * files with one value per line. keptText is the gate for both directions: writeValueList passes
 * text through it before saving, and standingLists passes what it read through it again before
 * turning the lines into JSON. listLines and addition do the parsing underneath, so text that was
 * accepted once parses the same way later.
 */
#include "engine/value_lists.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/private_files.hpp"

namespace engine {

namespace {

constexpr std::array<std::string_view, 12> kinds = {"PERSON", "LOCATION", "DATE", "EMAIL", "PHONE", "GPS",
                                                    "IBAN",   "CARD",     "ID",   "PLATE", "IP",    "ORG"};
// Far more than any list a person keeps, and read whole before every review.
constexpr std::size_t maxListBytes = 1 << 20;
// As long as a value the review takes.
constexpr std::size_t maxValueCharacters = 200;

std::string_view trimmed(std::string_view text) {
    // Takes an unsigned char because isspace is undefined for negative values, which the bytes of
    // non-ASCII text can be.
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: the two
// bytes C3 A9 count as one.
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

// The views point into text, which must outlive them. For "a\n\nb" start goes 0, 2, 3 and then 5,
// past the size of 4, and the result is "a" and "b"; the blank line is dropped.
std::vector<std::string_view> listLines(std::string_view text) {
    std::vector<std::string_view> result;
    for (std::size_t start = 0; start <= text.size();) {
        auto end = std::min(text.find('\n', start), text.size());
        if (auto line = trimmed(text.substr(start, end - start)); !line.empty()) result.push_back(line);
        start = end + 1;
    }
    return result;
}

namespace {

// A value as repeats are told apart: the case of ASCII letters aside.
std::string folded(std::string_view value) {
    std::string result(value);
    std::ranges::transform(result, result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

std::string fileName(ValueList list) {
    return list == ValueList::always ? "always-redact.txt" : "never-redact.txt";
}

// The sentences about each list, written whole so that the window can translate them.
struct Sentences {
    std::string_view unreadable;
    std::string_view unsaved;
    std::string_view damaged;
};

Sentences sentences(ValueList list) {
    if (list == ValueList::always)
        return {"Could not read the list of values always to redact.",
                "Could not save the list of values always to redact.",
                "The list of values always to redact needs mending."};
    return {"Could not read the list of values never to redact.", "Could not save the list of values never to redact.",
            "The list of values never to redact needs mending."};
}

}  // namespace

std::filesystem::path valueListPath(const std::filesystem::path& root, ValueList list) {
    return root / "lists" / fileName(list);
}

// Splits at the last '=', so a value may contain one itself: "a=b=email" gives the value "a=b" and
// the kind EMAIL. A line without '=' is a PERSON, while "a=" has an empty kind and gives nullopt.
// "=DATE" passes with an empty value, which keptText then refuses.
std::optional<nlohmann::json> addition(std::string_view line) {
    auto equals = line.rfind('=');
    if (equals == std::string_view::npos) return nlohmann::json{{"value", line}, {"kind", "PERSON"}};
    std::string kind(trimmed(line.substr(equals + 1)));
    std::ranges::transform(kind, kind.begin(), [](unsigned char c) { return std::toupper(c); });
    if (std::ranges::find(kinds, kind) == kinds.end()) return std::nullopt;
    return nlohmann::json{{"value", trimmed(line.substr(0, equals))}, {"kind", kind}};
}

// Brings a list into its stored form or names the first line that fails. Order is kept, and of
// repeats the first spelling stays: for the always list "Abc", "abc" and "x = date" become "Abc"
// and "x=DATE".
std::expected<std::string, std::string> keptText(ValueList list, std::string_view text) {
    if (text.size() > maxListBytes) return std::unexpected("The list of values is too large.");
    std::string kept;
    std::set<std::string> seen;
    std::size_t number = 0;
    for (auto line : listLines(text)) {
        ++number;
        std::string entry(line);
        // In the never list the whole line is the value, so an '=' there has no special meaning.
        std::string value = entry;
        if (list == ValueList::always) {
            auto parsed = addition(line);
            if (!parsed)
                return std::unexpected("Line " + std::to_string(number) +
                                       ": a value to redact ends with =KIND, with KIND one of PERSON, LOCATION, DATE, " +
                                       "EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP or ORG.");
            value = (*parsed)["value"].get<std::string>();
            auto kind = (*parsed)["kind"].get<std::string>();
            // A line without a kind is stored without one, so the PERSON that addition assumes is
            // not written into the user's text.
            entry = line.rfind('=') == std::string_view::npos ? value : value + "=" + kind;
        }
        if (value.empty() || characters(value) > maxValueCharacters)
            return std::unexpected("Line " + std::to_string(number) + ": a value has 1 to 200 characters.");
        // Repeats are told apart by the whole entry, so the same value under two written kinds
        // stays twice.
        if (!seen.insert(folded(entry)).second) continue;
        kept += entry + "\n";
    }
    return kept;
}

std::expected<std::string, std::string> readValueList(const std::filesystem::path& root, ValueList list) {
    auto path = valueListPath(root, list);
    std::error_code error;
    // A list not yet saved reads as empty. symlink_status looks at the link itself, so a link to
    // nowhere counts as present and goes on to readRegularFile instead of passing for an empty
    // list.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return std::string();
    auto file = readRegularFile(path, maxListBytes);
    if (!file) return std::unexpected(std::string(sentences(list).unreadable));
    return std::move(file->bytes);
}

std::expected<void, std::string> writeValueList(const std::filesystem::path& root, ValueList list,
                                                std::string_view text) {
    // Comes before anything on disk is touched, so refused text leaves the saved list as it was.
    auto kept = keptText(list, text);
    if (!kept) return std::unexpected(kept.error());
    auto path = valueListPath(root, list);
    // The folders are made from the outside in, and the first failure skips the rest.
    if (!makeFolderPrivate(root) || !makeFolderPrivate(path.parent_path()) || !replaceFile(path, *kept, 0600))
        return std::unexpected(std::string(sentences(list).unsaved));
    return {};
}

// The result has "also" with value and kind objects and "keep" with plain strings. An empty list
// leaves its key out, so two empty lists give {}. One list that fails makes the whole call fail,
// so a review is not given half of the rules.
std::expected<nlohmann::json, std::string> standingLists(const std::filesystem::path& root) {
    nlohmann::json lists = nlohmann::json::object();
    for (auto list : {ValueList::always, ValueList::never}) {
        auto text = readValueList(root, list);
        if (!text) return std::unexpected(text.error());
        // A file edited by hand is taken as the window would keep it, or refused.
        auto kept = keptText(list, *text);
        if (!kept) return std::unexpected(std::string(sentences(list).damaged) + " " + kept.error());
        nlohmann::json values = nlohmann::json::array();
        // Dereferencing addition relies on keptText, which has just refused any line it cannot
        // parse.
        for (auto line : listLines(*kept)) values.push_back(list == ValueList::always ? *addition(line) : nlohmann::json(line));
        if (!values.empty()) lists[list == ValueList::always ? "also" : "keep"] = std::move(values);
    }
    return lists;
}

}  // namespace engine
