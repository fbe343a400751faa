// The code host of the test build of deza-redact-cli: the loopback server that the
// command-line setup test starts on a port fixed by the build, serving stand-in wheels.
#include "engine/setup/artifacts.hpp"

#include "stand_in_wheels.hpp"

#include <openssl/evp.h>

#include <array>

#ifndef DEZA_TEST_CODE_HOST_PORT
#error "DEZA_TEST_CODE_HOST_PORT must be set by the build"
#endif

namespace engine {
namespace {

std::string sha256Hex(const std::string& bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0x0f];
    }
    return text;
}

}  // namespace

CodeHost builtInCodeHost() {
    std::vector<Wheel> wheels;
    for (const std::string& model : testing_support::standInModels) {
        const std::string content = testing_support::standInWheel(model);
        wheels.push_back({model, content.size(), sha256Hex(content)});
    }
    return CodeHost{"http://127.0.0.1:" + std::to_string(DEZA_TEST_CODE_HOST_PORT), std::nullopt, false,
                    std::move(wheels)};
}

}  // namespace engine
