/*
 * Converts the engine's records to and from JSON through the to_json and from_json overloads that
 * nlohmann finds by argument-dependent lookup. Writing leaves out optional members that are unset
 * or empty. Reading is strict: requireType throws before a value is converted. Result does not
 * make a round trip, as its Name and Placeholders are read but not written.
 */
#include "engine/records.hpp"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

// Uses the id nlohmann gives its own type mismatches, so one handler catches both kinds.
void requireType(const json& value, bool matches, const char* what) {
    if (!matches)
        throw json::type_error::create(302, std::string("type must be ") + what, &value);
}

// nlohmann would also turn a float or a boolean into an integer, and wrap an unsigned
// number that does not fit.
std::int64_t integer(const json& value) {
    // The unsigned case is tested first because is_number_integer is true for it too.
    // 9223372036854775807 passes and 9223372036854775808 is refused; -5 is stored as signed and
    // takes the second branch, while 2.0 is a float and fails it.
    bool fits = value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                    : value.is_number_integer();
    requireType(value, fits, "integer");
    return value.get<std::int64_t>();
}

}  // namespace

void to_json(json& out, const Progress& progress) {
    // A braced list whose elements are all pairs starting with a string becomes an object, not an
    // array.
    out = {{"stage", progress.Stage}, {"percent", progress.Percent}};
    if (progress.Received) {
        out["received"] = *progress.Received;
    }
    if (progress.Total) {
        out["total"] = *progress.Total;
    }
}

void to_json(json& out, const Status& status) {
    out = {{"ready", status.Ready}, {"dataDirectory", status.DataDirectory}};
    if (!status.Problem.empty()) out["problem"] = status.Problem;
}

void to_json(json& out, const Result& result) {
    // `out` may arrive holding another type, on which operator[] with a key would throw.
    out = json::object();
    out["output"] = result.Output;
    out["counts"] = result.Counts;
    out["warnings"] = result.Warnings;
    if (!result.Error.empty()) out["error"] = result.Error;
}

// nlohmann converts between numbers, and reads null as an empty container; a response
// that bends the types that way is not what the engine writes, so each member is checked.
void from_json(const json& in, Result& result) {
    requireType(in, in.is_object(), "object");
    // Filled aside and moved over at the end, so a throw leaves the caller's record as it was, and
    // members absent from the JSON get their defaults rather than old values.
    Result read;
    if (auto output = in.find("output"); output != in.end()) {
        requireType(*output, output->is_string(), "string");
        read.Output = output->get<std::string>();
    }
    if (auto counts = in.find("counts"); counts != in.end()) {
        requireType(*counts, counts->is_object(), "object");
        for (const auto& [category, count] : counts->items()) read.Counts[category] = integer(count);
    }
    if (auto warnings = in.find("warnings"); warnings != in.end()) {
        requireType(*warnings, warnings->is_array(), "array");
        for (const auto& warning : *warnings) {
            requireType(warning, warning.is_string(), "string");
            read.Warnings.push_back(warning.get<std::string>());
        }
    }
    if (auto error = in.find("error"); error != in.end()) {
        requireType(*error, error->is_string(), "string");
        read.Error = error->get<std::string>();
    }
    if (auto name = in.find("name"); name != in.end()) {
        requireType(*name, name->is_string(), "string");
        read.Name = name->get<std::string>();
    }
    if (auto placeholders = in.find("placeholders"); placeholders != in.end()) {
        requireType(*placeholders, placeholders->is_object(), "object");
        // Only the outer object is checked; what it contains is kept as text, whatever its types.
        read.Placeholders = placeholders->dump();
    }
    result = std::move(read);
}

}  // namespace engine
