#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// A language pipeline installed in the private runtime, with the licence its package states.
struct PipelineLicence {
    std::string Language;  // display name, such as "Italian"
    std::string Package;
    std::string Version;
    std::string Licence;  // empty when the package states none
};

// The pipelines installed below `dataFolder`, in the order of the languages, read from each
// package's own metadata; a language whose pipeline is not installed is left out.
std::vector<PipelineLicence> pipelineLicences(const std::filesystem::path& dataFolder);

}  // namespace app
