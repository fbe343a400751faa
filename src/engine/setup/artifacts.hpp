#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One release file of the setup tool: its name under the release's download path and
// the SHA-256 digest (64 lowercase hex digits) that the download must have.
struct Artifact {
    std::string Name;
    std::string SHA256;
};

// One language pipeline's release wheel: exactly Size bytes with this SHA-256 digest.
struct Wheel {
    std::string Model;
    std::size_t Size = 0;
    std::string SHA256;
};

// Where setup downloads from, and what each download must be. The shipped program only
// ever uses builtInCodeHost(); tests hand the Manager a loopback origin and files of their own.
struct CodeHost {
    std::string origin;             // scheme and host, no trailing slash
    std::optional<Artifact> uv;     // empty when this platform has no release
    bool zip = false;               // archive kind: zip on Windows, gzip+tar elsewhere
    std::vector<Wheel> wheels;      // one per language pipeline
};

// The release row for a platform key such as "linux/amd64", if there is one.
std::optional<Artifact> artifactFor(std::string_view platform);

// The platform key this build was compiled for ("linux/amd64", "darwin/arm64", ...).
std::string buildPlatform();

// The public code host with the release files' digests. Defined apart from the engine
// library (code_host.cpp), so that a test build of a program can link its own.
CodeHost builtInCodeHost();

}  // namespace engine
