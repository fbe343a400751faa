#pragma once

#include <string>
#include <vector>

namespace testing_support {

// One member of an archive built for a test.
struct Member {
    enum class Kind { file, folder, symlink, hardlink };
    std::string path;
    Kind kind = Kind::file;
    std::string content;  // file content, or the target of a link
};

// The bytes of a gzip-compressed tar (zip false) or zip archive holding the members in order.
std::string buildArchive(const std::vector<Member>& members, bool zip = false);
// An uncompressed tar archive, for tests that alter its bytes before compressing them.
std::string buildTar(const std::vector<Member>& members);
// The bytes as one gzip stream.
std::string gzip(const std::string& bytes);

// SHA-256 of bytes as 64 lowercase hex digits.
std::string sha256Hex(const std::string& bytes);

}  // namespace testing_support
