#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/pipeline_licences.hpp"
#include "app/shell.hpp"

namespace app {

// What the About view shows.
struct ProgramInfo {
    std::string Version;
    std::string DataDirectory;  // empty when the data folder could not be looked up
    std::string Licences;       // the copyright file; empty when none was found
    std::string UserGuide;      // the user guide; empty when none was found
    // The installed language pipelines with their licences, which differ: one forbids
    // commercial use.
    std::vector<PipelineLicence> Pipelines;
};

void to_json(nlohmann::json& json, const ProgramInfo& about);

// The documents beside `executable`: the package's <prefix>/share/doc/deza-redact/ for
// <prefix>/bin/deza-redact, else the source tree holding the build folder the program was
// built in, and the user guide its build wrote beside it. Only regular files count. The
// pipelines are those installed in `dataDirectory`, when it is known.
ProgramInfo describe(const std::filesystem::path& executable, std::string dataDirectory);

// Opens `guide` (a path from describe, maybe empty) in the desktop's viewer.
engine::Outcome<void> openUserGuide(Shell& shell, const std::string& guide);

// The running program's own path; empty when the system does not say.
std::filesystem::path runningExecutable();

}  // namespace app
