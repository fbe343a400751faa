/*
 * Builds archives in memory with libarchive so that tests need no files on disk. The members go
 * through one writer, whose output a callback collects in a string; a tar is then passed through a
 * second writer that only compresses it. Keeping the two steps apart lets a test damage the plain
 * tar before it is compressed. Any libarchive failure worse than a warning is thrown as a
 * runtime_error. A separate helper gives the SHA-256 of a string as hex.
 */
#include "test_archive.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <openssl/sha.h>

#include <cstdio>

#include <memory>
#include <stdexcept>

namespace testing_support {
namespace {

// libarchive's write callback; user is the string given to archive_write_open2. Returning the full
// length says that everything was taken.
la_ssize_t append(archive*, void* user, const void* data, std::size_t length) {
    static_cast<std::string*>(user)->append(static_cast<const char*>(data), length);
    return static_cast<la_ssize_t>(length);
}

// libarchive's codes are 0 for success and fall as things get worse, so anything below
// ARCHIVE_WARN is a real failure and a warning passes.
void check(archive* writer, int status) {
    if (status < ARCHIVE_WARN) {
        throw std::runtime_error(archive_error_string(writer));
    }
}

// A zip, or an uncompressed tar archive.
std::string write(const std::vector<Member>& members, bool zip) {
    // Declared before the writer and so destroyed after it: freeing a writer that an exception
    // left open may still call append.
    std::string bytes;
    std::unique_ptr<archive, decltype(&archive_write_free)> writer(archive_write_new(), archive_write_free);
    if (zip) {
        check(writer.get(), archive_write_set_format_zip(writer.get()));
    } else {
        // Restricted pax writes plain ustar headers as long as a member needs no extension, so a
        // short member takes one 512-byte header and its padded content.
        check(writer.get(), archive_write_set_format_pax_restricted(writer.get()));
    }
    // Keeps the last block from being padded to the full block size. It has to be set before the
    // archive is opened.
    check(writer.get(), archive_write_set_bytes_in_last_block(writer.get(), 1));
    check(writer.get(), archive_write_open2(writer.get(), &bytes, nullptr, append, nullptr, nullptr));
    for (const Member& member : members) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), archive_entry_free);
        archive_entry_set_pathname(entry.get(), member.path.c_str());
        switch (member.kind) {
        case Member::Kind::file:
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_perm(entry.get(), 0755);
            // The size goes into the header, so it must be known before the content is written.
            archive_entry_set_size(entry.get(), static_cast<la_int64_t>(member.content.size()));
            break;
        case Member::Kind::folder:
            archive_entry_set_filetype(entry.get(), AE_IFDIR);
            archive_entry_set_perm(entry.get(), 0755);
            break;
        case Member::Kind::symlink:
            archive_entry_set_filetype(entry.get(), AE_IFLNK);
            archive_entry_set_perm(entry.get(), 0777);
            archive_entry_set_symlink(entry.get(), member.content.c_str());
            break;
        case Member::Kind::hardlink:
            // A hard link has no file type of its own: it is a regular entry with a link target
            // and no content.
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_perm(entry.get(), 0755);
            archive_entry_set_hardlink(entry.get(), member.content.c_str());
            break;
        }
        check(writer.get(), archive_write_header(writer.get(), entry.get()));
        if (member.kind == Member::Kind::file && !member.content.empty()) {
            // Returns the number of bytes written or a negative code, so it does not go through
            // check().
            if (archive_write_data(writer.get(), member.content.data(), member.content.size()) < 0) {
                throw std::runtime_error(archive_error_string(writer.get()));
            }
        }
    }
    // Closing writes the archive's end, such as a zip's directory, so bytes is complete only after
    // it. The deleter would close too, but its result would be lost.
    check(writer.get(), archive_write_close(writer.get()));
    return bytes;
}

}  // namespace

std::string buildArchive(const std::vector<Member>& members, bool zip) {
    return zip ? write(members, true) : gzip(write(members, false));
}

std::string buildTar(const std::vector<Member>& members) { return write(members, false); }

std::string gzip(const std::string& bytes) {
    std::string compressed;
    std::unique_ptr<archive, decltype(&archive_write_free)> writer(archive_write_new(), archive_write_free);
    // The raw format takes exactly one regular entry and adds no header, so the result is the gzip
    // stream of these bytes and nothing else.
    check(writer.get(), archive_write_set_format_raw(writer.get()));
    check(writer.get(), archive_write_add_filter_gzip(writer.get()));
    check(writer.get(), archive_write_set_bytes_in_last_block(writer.get(), 1));
    check(writer.get(), archive_write_open2(writer.get(), &compressed, nullptr, append, nullptr, nullptr));
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(bytes.size()));
    check(writer.get(), archive_write_header(writer.get(), entry.get()));
    if (archive_write_data(writer.get(), bytes.data(), bytes.size()) < 0) {
        throw std::runtime_error(archive_error_string(writer.get()));
    }
    check(writer.get(), archive_write_close(writer.get()));
    return compressed;
}

std::string sha256Hex(const std::string& bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    std::string hex;
    for (unsigned char byte : digest) {
        // Two digits and the terminator; %02x keeps the leading zero, so 10 becomes "0a".
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

}  // namespace testing_support
