#include "engine/setup/download.hpp"

#include <archive.h>
#include <archive_entry.h>

#include <array>
#include <memory>

namespace engine {
namespace {

using Reader = std::unique_ptr<archive, decltype(&archive_read_free)>;

std::string errorText(archive* reader) {
    const char* text = archive_error_string(reader);
    return text != nullptr ? text : "The setup archive could not be read.";
}

std::string_view lastComponent(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Only a plain file counts: a hard link is also reported as a regular file by
// libarchive, but in the tar header it is a link, not the executable's content.
bool isRegularFile(archive_entry* entry) {
    return archive_entry_filetype(entry) == AE_IFREG && archive_entry_hardlink(entry) == nullptr &&
           archive_entry_symlink(entry) == nullptr;
}

}  // namespace

std::expected<std::string, std::string> readExecutable(archive* reader) {
    std::string bytes;
    std::array<char, 64 * 1024> chunk{};
    while (bytes.size() <= downloadLimit) {
        const la_ssize_t count = archive_read_data(reader, chunk.data(), chunk.size());
        if (count < 0) {
            return std::unexpected(errorText(reader));
        }
        if (count == 0) {
            break;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(count));
    }
    if (bytes.empty() || bytes.size() > downloadLimit) {
        return std::unexpected("Invalid setup executable size.");
    }
    return bytes;
}

std::expected<std::string, std::string> executable(std::string_view bytes, bool zip, std::string_view name) {
    Reader reader(archive_read_new(), archive_read_free);
    if (!reader) {
        return std::unexpected("The setup archive could not be read.");
    }
    if (zip) {
        archive_read_support_format_zip(reader.get());
    } else {
        archive_read_support_filter_gzip(reader.get());
        archive_read_support_format_tar(reader.get());
    }
    if (archive_read_open_memory(reader.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
        return std::unexpected(errorText(reader.get()));
    }
    // Without this check a plain tar would be read as well, since the tar reader also
    // accepts uncompressed input.
    if (!zip && archive_filter_code(reader.get(), 0) != ARCHIVE_FILTER_GZIP) {
        return std::unexpected("The setup archive is not gzip-compressed.");
    }
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) {
            break;
        }
        // ARCHIVE_RETRY is a damaged header, which the reader would skip past.
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
            return std::unexpected(errorText(reader.get()));
        }
        const char* path = archive_entry_pathname(entry);
        if (path != nullptr && lastComponent(path) == name && isRegularFile(entry)) {
            return readExecutable(reader.get());
        }
    }
    return std::unexpected("The setup archive does not contain the expected executable.");
}

}  // namespace engine
