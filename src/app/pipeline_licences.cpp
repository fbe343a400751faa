/*
 * Lists the installed language pipelines by reading package metadata as plain text, without
 * starting Python. pipelineLicences first collects the site-packages folders, then looks in them
 * for the metadata folder of the model of each entry in engine::languages and reads its header. A
 * folder that cannot be read counts as holding nothing, so a data folder without a runtime gives
 * an empty list.
 */
#include "app/pipeline_licences.hpp"

#include <fstream>
#include <optional>
#include <system_error>

#include "engine/languages.hpp"

namespace app {

namespace {

namespace fs = std::filesystem;

// The site-packages folders of the runtime's environment: one per Python version it holds.
std::vector<fs::path> sitePackages(const fs::path& dataFolder) {
    std::vector<fs::path> folders;
    std::error_code error;
    // Each increment sets the error anew, so a failed is_directory test below does not end the
    // loop.
    for (fs::directory_iterator entry(dataFolder / "environment" / "lib", error), end; !error && entry != end;
         entry.increment(error)) {
        auto folder = entry->path() / "site-packages";
        if (entry->path().filename().string().starts_with("python") && fs::is_directory(folder, error))
            folders.push_back(folder);
    }
    return folders;
}

// The metadata folder of `package` in `site`, such as it_core_news_md-3.8.0.dist-info.
std::optional<fs::path> distInfo(const fs::path& site, std::string_view package) {
    std::error_code error;
    for (fs::directory_iterator entry(site, error), end; !error && entry != end; entry.increment(error)) {
        auto name = entry->path().filename().string();
        // The "-" keeps longer names apart: "it_core_news_md" does not match
        // "it_core_news_md_extra-1.0.dist-info".
        if (name.starts_with(std::string(package) + "-") && name.ends_with(".dist-info")) return entry->path();
    }
    return std::nullopt;
}

// Reads the header fields that matter here; the headers end at the first empty line.
void readMetadata(const fs::path& file, PipelineLicence& pipeline) {
    std::ifstream in(file);
    std::string expression;
    // Stopping at the empty line keeps the description after it out, where a line could also start
    // with "License:". A file that did not open gives no lines and leaves the fields as they are.
    for (std::string line; std::getline(in, line) && !line.empty();) {
        auto field = [&](std::string_view name) -> std::optional<std::string> {
            // The colon must follow the name at once: in "License-Expression: MIT" a "-" follows
            // "License", so the line is not taken for the shorter field.
            if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ':') return std::nullopt;
            auto value = line.substr(name.size() + 1);
            auto start = value.find_first_not_of(' ');
            return start == std::string::npos ? std::string() : value.substr(start);
        };
        if (auto version = field("Version")) pipeline.Version = *version;
        if (auto licence = field("License")) pipeline.Licence = *licence;
        // Held back until the loop ends, so it wins whichever of the two fields comes first.
        if (auto spdx = field("License-Expression")) expression = *spdx;
    }
    // The newer field says it exactly, where a package states both.
    if (!expression.empty()) pipeline.Licence = expression;
}

}  // namespace

std::vector<PipelineLicence> pipelineLicences(const fs::path& dataFolder) {
    std::vector<PipelineLicence> found;
    const auto sites = sitePackages(dataFolder);
    for (const auto& [code, language] : engine::languages) {
        for (const auto& site : sites) {
            auto info = distInfo(site, language.Model);
            if (!info) continue;
            PipelineLicence pipeline{std::string(language.Name), std::string(language.Model), {}, {}};
            readMetadata(*info / "METADATA", pipeline);
            found.push_back(std::move(pipeline));
            // The first environment that has the package settles it, so a language is listed once
            // even when several Python versions hold it.
            break;
        }
    }
    return found;
}

}  // namespace app
