/*
 * Keeps the two dialog folders as a small JSON object in the data folder. writeFolders fills a
 * partial file and renames it over the old one, so readFolders meets either the old or the new
 * content; what it cannot use it reads as "".
 */
#include "app/remembered_folders.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/private_files.hpp"

namespace app {

namespace {

constexpr char fileName[] = "folders.json";
// Two paths; anything larger was not written here.
constexpr std::size_t largest = 64 * 1024;

}  // namespace

RememberedFolders readFolders(const std::filesystem::path& dataFolder) {
    auto file = engine::readRegularFile(dataFolder / fileName, largest);
    if (!file) return {};
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and ends in the return below.
    auto kept = nlohmann::json::parse(file->bytes, nullptr, false);
    if (!kept.is_object()) return {};
    // A key that is missing or holds no string gives "" without losing the other folder.
    auto text = [&](const char* key) {
        auto value = kept.find(key);
        return value != kept.end() && value->is_string() ? value->get<std::string>() : std::string();
    };
    return {text("documents"), text("copies")};
}

bool writeFolders(const std::filesystem::path& dataFolder, const RememberedFolders& folders) {
    std::error_code error;
    if (!std::filesystem::is_directory(dataFolder, error)) return false;
    const auto target = dataFolder / fileName;
    const auto partial = dataFolder / (std::string(fileName) + ".part");
    // O_NOFOLLOW makes the open fail if a link sits at this name, instead of writing through it.
    int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A folder name need not be valid UTF-8; the replace handler puts a substitute character in,
    // where dump would otherwise throw.
    auto text = nlohmann::json{{"documents", folders.documents}, {"copies", folders.copies}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    bool written = engine::writeAll(fd, text).has_value();
    // close stands first so that it runs even after a failed write.
    written = ::close(fd) == 0 && written;
    if (written) std::filesystem::rename(partial, target, error);
    if (!written || error) {
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace app
