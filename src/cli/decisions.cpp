#include "cli/decisions.hpp"
#include "engine/bounded_json.hpp"

#include <fstream>
#include <iterator>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/value_lists.hpp"

namespace cli {

namespace {

// Far more than any list of decisions a person writes.
constexpr std::streamsize maxFileBytes = 1 << 20;


// The bytes of `in`, at most maxFileBytes of them.
std::expected<std::string, std::string> streamText(std::istream& in) {
    std::string text(maxFileBytes + 1, '\0');
    if (!in || (!in.read(text.data(), static_cast<std::streamsize>(text.size())) && !in.eof()))
        return std::unexpected("Could not read the decisions file.");
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > static_cast<std::size_t>(maxFileBytes))
        return std::unexpected("The decisions file is too large.");
    return text;
}

// The values of a file of them, a line each, trimmed, blank lines left out; `kind` checks
// and tidies them as the standing list of that kind does.
std::expected<std::vector<std::string>, std::string> fileValues(const std::string& path, std::istream& in,
                                                                engine::ValueList kind) {
    std::ifstream file;
    if (path != "-") file.open(path, std::ios::binary);
    auto text = streamText(path == "-" ? in : file);
    if (!text) return std::unexpected(text.error());
    auto kept = engine::keptText(kind, *text);
    if (!kept) return std::unexpected(path + ": " + kept.error());
    std::vector<std::string> values;
    for (auto line : engine::listLines(*kept)) values.emplace_back(line);
    return values;
}

std::expected<std::string, std::string> fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    auto text = streamText(in);
    if (text && !engine::parseBounded(*text).is_object())
        return std::unexpected("The review's decisions could not be read.");
    return text;
}

}  // namespace

std::expected<std::string, std::string> decisionsText(const Decisions& decisions, std::istream& in) {
    if (decisions.file) return fileText(*decisions.file);
    auto keep = decisions.keep;
    auto additions = decisions.also;
    for (auto [files, kind, into] : {std::tuple{&decisions.keepFiles, engine::ValueList::never, &keep},
                                     std::tuple{&decisions.alsoFiles, engine::ValueList::always, &additions}})
        for (const auto& path : *files) {
            auto values = fileValues(path, in, kind);
            if (!values) return std::unexpected(values.error());
            into->insert(into->end(), values->begin(), values->end());
        }
    nlohmann::json also = nlohmann::json::array();
    for (const auto& argument : additions) {
        auto entry = engine::addition(argument);
        if (!entry)
            return std::unexpected("--also takes VALUE=KIND, with KIND one of PERSON, LOCATION, DATE, EMAIL, PHONE, "
                                   "GPS, IBAN, CARD, ID, PLATE, IP or ORG.");
        also.push_back(std::move(*entry));
    }
    // Arguments are bytes: one that is not UTF-8 can match no document text, and travels replaced.
    return nlohmann::json{{"keep", keep}, {"also", also}}.dump(-1, ' ', false,
                                                                       nlohmann::json::error_handler_t::replace);
}

}  // namespace cli
