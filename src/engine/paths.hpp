#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Drops repeated separators, "." components and a trailing separator; ".." is resolved
// lexically.
std::filesystem::path clean(const std::filesystem::path& path);

// The text from the last "." that comes after the last "/" to the end, dot included;
// empty when there is no such dot. Case is kept: "/a/Report.DOCX" gives ".DOCX",
// "/a.b/README" gives "", "/a/notes." gives ".".
std::string extension(std::string_view path);

// The code points of the UTF-8 in `text`; a byte that does not start a valid sequence
// becomes the lone surrogate U+DC00 + byte (never a valid code point, and what Python's
// surrogateescape decoding gives it), so that no two byte strings decode alike.
std::u32string codePoints(std::string_view text);

// `path` for a sentence meant for the user: its UTF-8 as it is, and a replacement
// character for each byte that is not part of UTF-8.
std::string shownPath(const std::filesystem::path& path);

// Equal under Unicode simple case folding; bytes that are not UTF-8 must match exactly.
bool equalFold(std::string_view left, std::string_view right);

}  // namespace engine
