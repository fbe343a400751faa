/*
 * Maps a platform key to the release file to download and the digest it must have. buildPlatform
 * makes the key from compiler macros and artifactFor looks it up in a fixed table, so both must
 * spell system and processor alike.
 */
#include "engine/setup/artifacts.hpp"

#include <array>
#include <utility>

namespace engine {
namespace {

// Views into string literals, which live as long as the program, so the table can be a
// compile-time constant.
struct Row {
    std::string_view platform;
    std::string_view name;
    std::string_view sha256;
};

// uv 0.13.1 release files.
constexpr std::array<Row, 6> artifacts{{
    {"linux/amd64", "uv-x86_64-unknown-linux-gnu.tar.gz",
     "eadd9d27c134ab5ac1ffd4473b97a741407f3ea238288f03121fc4deddf90220"},
    {"linux/arm64", "uv-aarch64-unknown-linux-gnu.tar.gz",
     "9041c73c99fdc5892cf128140beb354eca9231d502068cc36e6cb53a8e59ad14"},
    {"darwin/amd64", "uv-x86_64-apple-darwin.tar.gz",
     "bb7b805bdcf3d0bc8c74ceb94569e6b3e8aa35bd492acdbb9d46bf46d9d4ff6b"},
    {"darwin/arm64", "uv-aarch64-apple-darwin.tar.gz",
     "cfe454573412ff7380d15fc7dae5997ab53ffce72fce0a78e91ddbc84001acd2"},
    {"windows/amd64", "uv-x86_64-pc-windows-msvc.zip",
     "3b2661a463a5baea7f5076ea2b25ab71d77f36a6c0d809e5350651792f80a672"},
    {"windows/arm64", "uv-aarch64-pc-windows-msvc.zip",
     "ec7846a5939b4654afee24f2d82bf6fde71bd7a6952d7748f1135ab301dd0a49"},
}};

}  // namespace

// The match is exact, so a key with "unknown" in it finds no row and gives an empty result.
std::optional<Artifact> artifactFor(std::string_view platform) {
    for (const Row& row : artifacts) {
        if (row.platform == platform) {
            return Artifact{std::string(row.name), std::string(row.sha256)};
        }
    }
    return std::nullopt;
}

// Fixed by the compile target, not the running machine: an amd64 build emulated on an arm64
// processor still yields amd64.
std::string buildPlatform() {
#if defined(__APPLE__)
    constexpr std::string_view os = "darwin";
#elif defined(_WIN32)
    constexpr std::string_view os = "windows";
#elif defined(__linux__)
    constexpr std::string_view os = "linux";
#else
    constexpr std::string_view os = "unknown";
#endif
#if defined(__x86_64__) || defined(_M_X64)
    constexpr std::string_view cpu = "amd64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    constexpr std::string_view cpu = "arm64";
#else
    constexpr std::string_view cpu = "unknown";
#endif
    return std::string(os) + "/" + std::string(cpu);
}

}  // namespace engine
