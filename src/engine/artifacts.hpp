#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One release file of the setup tool: its name under the release's download path and
// the SHA-256 digest (64 lowercase hex digits) that the download must have.
struct Artifact {
    std::string Name;
    std::string SHA256;
};

// Where setup downloads from. The shipped program only ever uses builtInCodeHost();
// tests hand the Manager a loopback origin and an artifact of their own.
struct CodeHost {
    std::string origin;             // scheme and host, no trailing slash
    std::optional<Artifact> uv;     // empty when this platform has no release
    bool zip = false;               // archive kind: zip on Windows, gzip+tar elsewhere
};

// The release row for a platform key such as "linux/amd64", if there is one.
std::optional<Artifact> artifactFor(std::string_view platform);

// The platform key this build was compiled for ("linux/amd64", "darwin/arm64", ...).
std::string buildPlatform();

CodeHost builtInCodeHost();

}  // namespace engine
