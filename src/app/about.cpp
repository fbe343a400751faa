/*
 * Finds the documents and licences that belong to the running program and turns them into JSON.
 * The paths are worked out from the executable's place on disk, so an installed program and one
 * run from its build folder go through the same lookup. A document that is not found becomes an
 * empty string instead of a failure, and openUserGuide turns an empty guide path into a message.
 */
#include "app/about.hpp"

#include <initializer_list>
#include <system_error>

#include <nlohmann/json.hpp>

namespace app {

namespace {

// The first of `candidates` below `base` that is a regular file, or "".
std::string firstFile(const std::filesystem::path& base, std::initializer_list<const char*> candidates) {
    for (const char* candidate : candidates) {
        // The overload with an error code does not throw, so a missing or unreadable path just
        // moves the search on to the next candidate.
        std::error_code error;
        auto path = base / candidate;
        if (std::filesystem::is_regular_file(path, error)) return path.string();
    }
    return {};
}

}  // namespace

void to_json(nlohmann::json& json, const ProgramInfo& about) {
    // Made an array explicitly: a default JSON value is null, so without pipelines the result
    // would hold null instead of [].
    auto pipelines = nlohmann::json::array();
    for (const auto& pipeline : about.Pipelines)
        pipelines.push_back({{"language", pipeline.Language},
                             {"package", pipeline.Package},
                             {"version", pipeline.Version},
                             {"licence", pipeline.Licence}});
    json = {{"version", about.Version},
            {"dataDirectory", about.DataDirectory},
            {"licences", about.Licences},
            {"userGuide", about.UserGuide},
            {"pipelines", pipelines}};
}

ProgramInfo describe(const std::filesystem::path& executable, std::string dataDirectory) {
    // <prefix>/bin/deza-redact, or <source>/<build folder>/deza-redact, whose build writes
    // the guide beside it.
    auto base = executable.parent_path().parent_path();
    auto guide = firstFile(base, {"share/doc/deza-redact/user-guide.html"});
    // Read before the return below, whose braces are evaluated left to right: by the pipelines'
    // turn `dataDirectory` has been moved away.
    auto pipelines = dataDirectory.empty() ? std::vector<PipelineLicence>() : pipelineLicences(dataDirectory);
    return {DEZA_VERSION, std::move(dataDirectory),
            firstFile(base, {"share/doc/deza-redact/copyright", "packaging/copyright"}),
            guide.empty() ? firstFile(executable.parent_path(), {"user-guide.html"}) : guide, std::move(pipelines)};
}

engine::Outcome<void> openUserGuide(Shell& shell, const std::string& guide) {
    if (guide.empty())
        return std::unexpected("The user guide is not installed. The package puts it in /usr/share/doc/deza-redact.");
    if (!shell.open(guide)) return std::unexpected("Could not open the user guide. It is at " + guide + ".");
    return {};
}

std::filesystem::path runningExecutable() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

}  // namespace app
