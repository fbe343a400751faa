#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace engine {

// One file in the staging folder, removed when the handle goes unless kept.
class StagedFile {
public:
    explicit StagedFile(std::filesystem::path path) : path_(std::move(path)) {}
    StagedFile(StagedFile&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    StagedFile& operator=(StagedFile&&) = delete;
    ~StagedFile();

    const std::filesystem::path& path() const { return path_; }
    // Leaves the file in place when the handle goes.
    void keep() && { path_.clear(); }

private:
    std::filesystem::path path_;
};

// A private folder (0700) for the files that setup has checked and hands to the setup tool
// by path. Nobody else can replace a file there between the check and the install; the
// folder is removed when the Staging goes, if it is empty by then.
class Staging {
public:
    static std::expected<Staging, std::error_code> open(std::filesystem::path folder);
    Staging(Staging&& other) noexcept : folder(std::exchange(other.folder, {})) {}
    Staging& operator=(Staging&&) = delete;
    ~Staging();

    // Writes `bytes` to a new file `name` (0600), replacing whatever was left there under
    // that name, a symbolic link included, without following it.
    std::expected<StagedFile, std::error_code> put(std::string_view name, std::string_view bytes) const;

    // The bytes of a file `name` that an earlier put left and kept: a regular file of at
    // most `limit` bytes, reached without following a link, that this user owns and nobody
    // else may write. Anything else there reads as nothing, and the next put replaces it.
    std::optional<std::string> kept(std::string_view name, std::size_t limit) const;

    // Removes a kept file `name`; a missing one is no failure.
    void remove(std::string_view name) const;

    std::filesystem::path path(std::string_view name) const { return folder / name; }

private:
    explicit Staging(std::filesystem::path folder) : folder(std::move(folder)) {}

    std::filesystem::path folder;
};

}  // namespace engine
