#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

// A document language the host accepts: its display name and its pipeline package.
struct Language {
    std::string_view Name;
    std::string_view Model;
};

// Keyed by language code. Code that needs an order (setup) states its own.
inline constexpr std::array<std::pair<std::string_view, Language>, 5> languages{{
    {"en", {"English", "en_core_web_md"}},
    {"de", {"German", "de_core_news_md"}},
    {"es", {"Spanish", "es_core_news_md"}},
    {"fr", {"French", "fr_core_news_md"}},
    {"it", {"Italian", "it_core_news_md"}},
}};

// The row for `code` (exact, case-sensitive), if there is one.
constexpr std::optional<Language> language(std::string_view code) {
    for (const auto& [key, row] : languages)
        if (key == code) return row;
    return std::nullopt;
}

}  // namespace engine
