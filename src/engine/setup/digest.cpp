/*
 * Checks bytes against an expected SHA-256 digest written as hex text; a failed hash computation
 * counts as a mismatch.
 */
#include "engine/setup/download.hpp"

#include <openssl/evp.h>

#include <array>

namespace engine {

bool verified(std::string_view bytes, std::string_view expected) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        return false;
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xea becomes "ea".
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0x0f];
    }
    // The comparison is case-sensitive, so the expected digest must be lowercase.
    return text == expected;
}

}  // namespace engine
