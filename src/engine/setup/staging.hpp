#pragma once

#include <expected>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace engine {

// One file in the staging folder, removed when the handle goes.
class StagedFile {
public:
    explicit StagedFile(std::filesystem::path path) : path_(std::move(path)) {}
    StagedFile(StagedFile&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    StagedFile& operator=(StagedFile&&) = delete;
    ~StagedFile();

    const std::filesystem::path& path() const { return path_; }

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

private:
    explicit Staging(std::filesystem::path folder) : folder(std::move(folder)) {}

    std::filesystem::path folder;
};

}  // namespace engine
