#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <string_view>

struct archive;

namespace process {
class Context;
}

namespace engine {

// Largest download and largest executable that setup accepts (100 MiB).
inline constexpr std::size_t downloadLimit = 104'857'600;

// fetch's failure when the body is longer than its limit.
inline constexpr char downloadTooLarge[] = "Setup tool download exceeds the size limit.";

// Hears how far a download is: the bytes received so far and the size the server announced
// (0 when it announced none). Called on the downloading thread, at most about ten times a
// second, and always with the final count of a download that succeeds.
using ByteReport = std::function<void(std::uint64_t received, std::uint64_t announced)>;

// Downloads one file of at most `limit` bytes whole into memory. The error is a sentence
// for the user.
std::expected<std::string, std::string> fetch(const process::Context& context, const std::string& address,
                                              std::size_t limit = downloadLimit, const ByteReport& report = {});

// True only when the SHA-256 of bytes, as lowercase hex, is exactly expected.
bool verified(std::string_view bytes, std::string_view expected);

// The content of the first regular member whose last path component is name, inside
// the zip or gzip-compressed tar archive held in bytes.
std::expected<std::string, std::string> executable(std::string_view bytes, bool zip, std::string_view name);

// Reads the current member of reader, which must be 1 to downloadLimit bytes long.
std::expected<std::string, std::string> readExecutable(archive* reader);

}  // namespace engine
