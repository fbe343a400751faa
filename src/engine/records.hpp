#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/setup/pins.hpp"  // readyMarker

namespace engine {

// One setup step as the page shows it, with the bytes of the download under way.
struct Progress {
    std::string Stage;
    int Percent = 0;
    // Both left out of the JSON when the step is not downloading; Total also when the size
    // is not known.
    std::optional<std::uint64_t> Received;
    std::optional<std::uint64_t> Total;
};

// The readiness answer.
struct Status {
    bool Ready = false;
    std::string DataDirectory;
    // Why an installation that setup finished is no longer usable; empty otherwise.
    std::string Problem;
};

// A redaction run's answer, and the record the engine's response line is read into.
struct Result {
    std::string Output;
    std::map<std::string, std::int64_t> Counts;
    std::vector<std::string> Warnings;
    std::string Error;
    // The base name the engine proposes for the copy, without the personal details it
    // found; for the save dialog and the command line's default, so not in the page's JSON.
    std::string Name;
    // The placeholder table of a set that the request carried, grown by this document, as
    // JSON text; empty otherwise. It holds the values found, so it is never printed.
    std::string Placeholders;
};

void to_json(nlohmann::json& json, const Progress& progress);
// "problem" is left out when empty.
void to_json(nlohmann::json& json, const Status& status);
// "error" is left out when empty.
void to_json(nlohmann::json& json, const Result& result);
// Reads the engine's response: members matched by exact name, others ignored; a member
// of the wrong type (including null) throws nlohmann::json::type_error.
void from_json(const nlohmann::json& json, Result& result);

}  // namespace engine
