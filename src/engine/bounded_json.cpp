/*
 * Measures nesting in one pass without recursion, then parses without exceptions. Text that is too
 * deep and text that is not JSON both give a discarded value, so a caller's single check, such as
 * is_object(), covers both.
 */
#include "engine/bounded_json.hpp"

namespace engine {

namespace {

bool nestsDeeperThan(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        // Brackets inside strings do not nest: "[[[" in quotes counts as depth 0.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The check above for a depth over 0 keeps a stray closing bracket from wrapping the
            // unsigned count.
            --depth;
        }
    }
    return false;
}

}  // namespace

nlohmann::json parseBounded(std::string_view text, std::size_t limit) {
    if (nestsDeeperThan(text, limit)) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace engine
