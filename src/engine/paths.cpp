/*
 * Normalizes paths, finds their extension, and decodes their bytes for display and comparison.
 * Decoding never fails: each byte that is not part of valid UTF-8 becomes a lone surrogate.
 * Display replaces those with a visible sign, while the case-blind comparison keeps them distinct.
 */
#include "engine/paths.hpp"

#include <cctype>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace engine {

std::filesystem::path clean(const std::filesystem::path& path) {
    auto normal = path.lexically_normal();
    // "a/b/" still ends in a slash after normalizing, and parent_path drops it to give "a/b". The
    // root "/" has no relative part and stays whole.
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
}

// The last dot of the final component counts and is included: "a.tar.gz" gives ".gz" and
// "dir.d/file" gives nothing.
std::string extension(std::string_view path) {
    for (auto at = path.size(); at-- > 0;) {
        if (path[at] == '/') return {};
        if (path[at] == '.') return std::string(path.substr(at));
    }
    return {};
}

std::u32string codePoints(std::string_view text) {
    std::u32string points;
    for (std::size_t at = 0; at < text.size();) {
        auto lead = static_cast<unsigned char>(text[at]);
        // A continuation byte or an impossible lead gives length 0, which marks the byte as
        // invalid below.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3
                   : (lead >> 3) == 0x1e ? 4 : 0;
        char32_t point = length == 1 ? lead : length == 2 ? lead & 0x1f
                       : length == 3 ? lead & 0x0f : lead & 0x07;
        bool valid = length > 0 && at + length <= text.size();
        for (int i = 1; valid && i < length; ++i) {
            auto next = static_cast<unsigned char>(text[at + i]);
            valid = (next & 0xc0) == 0x80;
            point = (point << 6) | (next & 0x3f);
        }
        // Indexed by length, this refuses characters written with more bytes than they need: 0xc0
        // 0xaf would decode to 0x2f, below the 0x80 that two bytes require.
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && point >= smallest[length] && point <= 0x10ffff &&
                (point < 0xd800 || point > 0xdfff);
        if (!valid) {
            // Only one byte is consumed, so decoding resumes at the next one and valid text after
            // a broken sequence is kept. A stray 0xe9 becomes 0xdce9.
            points.push_back(0xdc00 + lead);
            ++at;
            continue;
        }
        points.push_back(point);
        at += static_cast<std::size_t>(length);
    }
    return points;
}

namespace {

// Encodes without checking for surrogates, so the caller replaces them first. U+00E9 gives 0xc3
// 0xa9.
void appendUtf8(std::string& text, char32_t point) {
    if (point < 0x80) {
        text += static_cast<char>(point);
    } else if (point < 0x800) {
        text += static_cast<char>(0xc0 | (point >> 6));
        text += static_cast<char>(0x80 | (point & 0x3f));
    } else if (point < 0x10000) {
        text += static_cast<char>(0xe0 | (point >> 12));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (point & 0x3f));
    } else {
        text += static_cast<char>(0xf0 | (point >> 18));
        text += static_cast<char>(0x80 | ((point >> 12) & 0x3f));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (point & 0x3f));
    }
}

}  // namespace

std::string shownPath(const std::filesystem::path& path) {
    std::string shown;
    // Different stray bytes all show as U+FFFD, so the result cannot be turned back into the path.
    for (char32_t point : codePoints(path.native())) appendUtf8(shown, point >= 0xd800 && point <= 0xdfff ? 0xfffd : point);
    return shown;
}

namespace {

// Simple case folding as lower(upper(c)): this maps every member of a case orbit such as
// k, K and the Kelvin sign, or s, S and long s, to one representative.
char32_t fold(char32_t point, locale_t utf8) {
    // Stray bytes have no case and match only themselves.
    if (point >= 0xd800 && point <= 0xdfff) return point;
    // If the locale could not be created, only ASCII letters are folded.
    if (!utf8) return point < 0x80 ? static_cast<char32_t>(std::tolower(static_cast<int>(point))) : point;
    auto wide = static_cast<wint_t>(point);
    return static_cast<char32_t>(towlower_l(towupper_l(wide, utf8), utf8));
}

}  // namespace

bool equalFold(std::string_view left, std::string_view right) {
    // The C.UTF-8 locale carries the full Unicode case tables whatever the user's locale.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    auto a = codePoints(left);
    auto b = codePoints(right);
    // Lengths are compared in characters, not bytes, since case variants can differ in size: "k"
    // takes one byte and the Kelvin sign three.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i], utf8) != fold(b[i], utf8)) return false;
    return true;
}

}  // namespace engine
