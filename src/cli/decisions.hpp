#pragma once

#include <expected>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// A review's decisions as `redact` takes them: --keep VALUE and --also VALUE[=KIND], and
// --keep-file FILE and --also-file FILE with such values a line each ("-" for standard
// input), each repeatable; or --decisions FILE with their JSON.
struct Decisions {
    std::vector<std::string> keep;
    std::vector<std::string> also;  // as given, VALUE[=KIND]
    std::vector<std::string> keepFiles;
    std::vector<std::string> alsoFiles;
    std::optional<std::string> file;

    bool listed() const { return !keep.empty() || !also.empty() || !keepFiles.empty() || !alsoFiles.empty(); }
    bool given() const { return listed() || file; }
};

// The decisions as the JSON text that Manager::ReviewRedaction takes, or the sentence that
// tells why they cannot be: a file that cannot be read or holds no JSON object, or an
// addition whose KIND is none of the kinds. An addition without =KIND is a PERSON; the
// last "=" starts the kind, so a value that holds "=" is written VALUE=KIND.
// Standard input is read for a file named "-".
std::expected<std::string, std::string> decisionsText(const Decisions& decisions, std::istream& in);

}  // namespace cli
