/*
 * Sorts the paths of a drop or a choice into documents to take and paths to skip with a reason.
 * listDocuments asks the file system what each path is and passes it to one Collector, which takes
 * a document, walks a folder or records the skip. That Collector serves the whole call, so the
 * limit and the check for duplicates hold across all the given paths, and a document keeps the
 * place where it was first met. The file system queries report through an error_code instead of
 * throwing.
 */
#include "app/document_listing.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/paths.hpp"

namespace app {

namespace {

namespace fs = std::filesystem;

// Names the same types as the list in isDocument; a type added there has to be added here too.
constexpr std::string_view notADocument = "Not a DOCX, PDF, Markdown, TXT, SRT, or VTT document.";
// The engine refuses linked files, so they are told apart before a set starts.
constexpr std::string_view linkedFile = "Linked files are not supported.";
constexpr std::string_view linkedFolder = "Linked folders are not opened.";
constexpr std::string_view hiddenFile = "Hidden files are left out.";
constexpr std::string_view hiddenFolder = "Hidden folders are not opened.";
// The engine's own sentence, told before the set starts: nothing to redact, nothing to retry.
constexpr std::string_view emptyDocument = "This document is empty.";

// Goes by the name alone, without opening the file. The entries carry their dot, so they match
// what engine::extension returns only if that has one as well.
bool isDocument(const fs::path& path) {
    static constexpr std::array<std::string_view, 6> extensions{".docx", ".pdf", ".md", ".txt", ".srt", ".vtt"};
    auto extension = engine::extension(path.string());
    return std::ranges::any_of(extensions, [&](std::string_view known) { return engine::equalFold(extension, known); });
}

// Applied to what a walk finds, not to the paths given to listDocuments: a document whose name
// starts with "." is taken when it is given by itself.
bool hidden(const fs::path& path) { return path.filename().string().starts_with('.'); }

// Collects the listing, each document once, up to the limit.
class Collector {
public:
    explicit Collector(std::size_t limit) : limit(limit) {}

    bool full() const { return listing.Documents.size() >= limit; }

    // `folder` is where the document sits below the folder it was found in; "" for one
    // given on its own or found at the top.
    void document(const fs::path& path, const fs::path& folder = {}) {
        // One message stands for all the documents beyond the limit: with a limit of 1000, a
        // folder of 1200 gives 1000 documents and one skipped path, not 200.
        if (full()) {
            if (!overflowed) skip(path, "Only the first " + std::to_string(limit) + " documents of a set are taken.");
            overflowed = true;
            return;
        }
        // Compared in cleaned form but listed as it came. A file given by itself and again through
        // its folder is dropped silently the second time.
        if (!seen.insert(engine::clean(path).string()).second) return;
        listing.Documents.push_back(path.string());
        // The key is the very string pushed to Documents, so a listed document can be looked up
        // here. One without a sub-folder has no entry.
        if (!folder.empty()) listing.Folders[path.string()] = folder.string();
    }

    void skip(const fs::path& path, std::string reason) { listing.Skipped.push_back({path.string(), std::move(reason)}); }

    void folder(const fs::path& root) {
        std::error_code error;
        // Without follow_directory_symlink the walk does not descend into linked folders, and a
        // sub-folder the user may not read is passed over instead of ending the walk.
        fs::recursive_directory_iterator walk(root, fs::directory_options::skip_permission_denied, error);
        if (error) return skip(root, "This folder could not be read.");
        std::vector<fs::path> documents;
        std::vector<SkippedPath> others;
        // A walk reads a folder's entries in no order, so which documents come first is only
        // known once all are seen; a tree too big for a set is not read to its end.
        std::size_t looked = 0;
        for (auto end = fs::recursive_directory_iterator(); walk != end; walk.increment(error)) {
            if (error) break;
            // Counts every entry met, folders and hidden ones included: with a limit of 1000 the
            // walk stops at entry 100,001. What was found until then is still listed.
            if (++looked > limit * 100) {
                skip(root, "This folder holds too many files; only part of it was looked at.");
                break;
            }
            const auto& entry = *walk;
            if (hidden(entry.path())) {
                // Has to come before the next increment, which would otherwise enter the hidden
                // folder and report its contents one by one.
                walk.disable_recursion_pending();
                others.push_back({entry.path().string(), std::string(entry.is_directory(error) ? hiddenFolder : hiddenFile)});
                continue;
            }
            // Tested before the other kinds, because is_directory and is_regular_file follow a
            // link and would take a linked document for a plain one.
            if (entry.is_symlink(error))
                others.push_back({entry.path().string(), std::string(entry.is_directory(error) ? linkedFolder : linkedFile)});
            else if (entry.is_regular_file(error) && isDocument(entry.path()) && entry.file_size(error) == 0 && !error)
                others.push_back({entry.path().string(), std::string(emptyDocument)});
            else if (entry.is_regular_file(error) && isDocument(entry.path()))
                documents.push_back(entry.path());
            else if (entry.is_regular_file(error))
                others.push_back({entry.path().string(), std::string(notADocument)});
        }
        // A successful increment clears the error, so one left here is what ended the walk. The
        // documents found before it are kept.
        if (error) skip(root, "Part of this folder could not be read.");
        // Paths compare part by part, so "a/x.md" comes before "a-b/x.md"; the skipped paths below
        // are sorted as plain strings.
        std::ranges::sort(documents);
        std::ranges::sort(others, {}, &SkippedPath::Path);
        for (const auto& path : documents) {
            // For the root "/d", "/d/2024/March/a.pdf" gives "2024/March". A document directly in
            // the root gives ".", which becomes the empty path that document() expects.
            auto folder = path.parent_path().lexically_relative(root);
            document(path, folder == "." ? fs::path() : folder);
        }
        for (auto& other : others) skip(other.Path, std::move(other.Reason));
    }

    DocumentListing listing;

private:
    std::size_t limit;
    std::set<std::string> seen;
    bool overflowed = false;
};

}  // namespace

void to_json(nlohmann::json& json, const DocumentListing& listing) {
    auto skipped = nlohmann::json::array();
    for (const auto& [path, reason] : listing.Skipped) skipped.push_back({{"path", path}, {"reason", reason}});
    json = {{"documents", listing.Documents}, {"skipped", skipped}};
}

DocumentListing listDocuments(const std::vector<std::string>& paths, std::size_t limit) {
    Collector collector(limit);
    for (const auto& given : paths) {
        fs::path path(given);
        std::error_code error;
        // Follows links, so a link whose target is gone counts as not found.
        auto status = fs::status(path, error);
        if (given.empty() || !fs::exists(status)) {
            collector.skip(path, "This file could not be found.");
        } else if (fs::is_directory(status)) {
            collector.folder(path);
        } else if (fs::is_symlink(fs::symlink_status(path, error))) {
            // The status above describes the target, so symlink_status was needed to see the link
            // itself.
            collector.skip(path, std::string(linkedFile));
        } else if (fs::is_regular_file(status) && isDocument(path) && fs::file_size(path, error) == 0 && !error) {
            collector.skip(path, std::string(emptyDocument));
        } else if (fs::is_regular_file(status) && isDocument(path)) {
            collector.document(path);
        } else {
            collector.skip(path, std::string(notADocument));
        }
    }
    // A member of a local object is not moved by a plain return; without the move the whole
    // listing would be copied.
    return std::move(collector.listing);
}

}  // namespace app
