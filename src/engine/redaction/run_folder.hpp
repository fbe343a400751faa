#pragma once

#include <expected>
#include <filesystem>
#include <system_error>

namespace engine {

// The private folder "zara-deroru-…" of one redaction run in the system's temporary
// folder. It stays locked (flock) for as long as this value lives, which is how a sweep
// tells it from the folder of a process that ended abruptly; destroying the value removes
// the folder with its contents, then releases the lock.
class RunFolder {
public:
    // A new folder with permissions 0700 inside `parent`.
    static std::expected<RunFolder, std::error_code> create(const std::filesystem::path& parent);

    RunFolder(RunFolder&& other) noexcept;
    RunFolder& operator=(RunFolder&& other) noexcept;
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    ~RunFolder();

    const std::filesystem::path& path() const { return folder; }
    // Where the engine writes the run's findings, which a review reads back.
    std::filesystem::path findings() const { return folder / "findings.json"; }

private:
    RunFolder(std::filesystem::path folder, int lock) : folder(std::move(folder)), lock(lock) {}
    void remove() noexcept;

    std::filesystem::path folder;
    int lock = -1;  // an open descriptor of the folder, holding the flock
};

// The system's temporary folder: TMPDIR when set, else /tmp.
std::filesystem::path temporaryFolder();

// Removes the run folders in `parent` whose process is gone: only names of our pattern,
// only real folders owned by this user, and only those no one holds the lock of.
void sweepStaleRunFolders(const std::filesystem::path& parent);

}  // namespace engine
