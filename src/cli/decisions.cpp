#include "cli/decisions.hpp"
#include "engine/bounded_json.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cli {

namespace {

constexpr std::array<std::string_view, 12> kinds = {"PERSON", "LOCATION", "DATE", "EMAIL", "PHONE", "GPS",
                                                    "IBAN",   "CARD",     "ID",   "PLATE", "IP",    "ORG"};
// Far more than any list of decisions a person writes.
constexpr std::streamsize maxFileBytes = 1 << 20;

std::expected<nlohmann::json, std::string> addition(const std::string& argument) {
    auto equals = argument.rfind('=');
    if (equals == std::string::npos) return nlohmann::json{{"value", argument}, {"kind", "PERSON"}};
    std::string kind = argument.substr(equals + 1);
    std::ranges::transform(kind, kind.begin(), [](unsigned char c) { return std::toupper(c); });
    if (std::ranges::find(kinds, kind) == kinds.end())
        return std::unexpected("--also takes VALUE=KIND, with KIND one of PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, "
                               "IBAN, CARD, ID, PLATE, IP or ORG.");
    return nlohmann::json{{"value", argument.substr(0, equals)}, {"kind", kind}};
}

std::expected<std::string, std::string> fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text(maxFileBytes + 1, '\0');
    if (!in || (!in.read(text.data(), static_cast<std::streamsize>(text.size())) && !in.eof()))
        return std::unexpected("Could not read the decisions file.");
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > static_cast<std::size_t>(maxFileBytes))
        return std::unexpected("The decisions file is too large.");
    if (!engine::parseBounded(text).is_object())
        return std::unexpected("The review's decisions could not be read.");
    return text;
}

}  // namespace

std::expected<std::string, std::string> decisionsText(const Decisions& decisions) {
    if (decisions.file) return fileText(*decisions.file);
    nlohmann::json also = nlohmann::json::array();
    for (const auto& argument : decisions.also) {
        auto entry = addition(argument);
        if (!entry) return std::unexpected(entry.error());
        also.push_back(std::move(*entry));
    }
    // Arguments are bytes: one that is not UTF-8 can match no document text, and travels replaced.
    return nlohmann::json{{"keep", decisions.keep}, {"also", also}}.dump(-1, ' ', false,
                                                                       nlohmann::json::error_handler_t::replace);
}

}  // namespace cli
