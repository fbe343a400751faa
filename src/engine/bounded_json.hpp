#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deeper than any value the page, a decisions file or the engine has reason to send, and
// far from what the recursive serializer's stack can take.
inline constexpr std::size_t jsonDepthLimit = 64;

// `text` as JSON, or a discarded value when it is not JSON or nests arrays and objects
// deeper than `limit`: that is told before parsing, so no such value is ever built.
nlohmann::json parseBounded(std::string_view text, std::size_t limit = jsonDepthLimit);

}  // namespace engine
