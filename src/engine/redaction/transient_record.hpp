#pragma once

#include <expected>
#include <filesystem>
#include <system_error>

#include <sys/types.h>

namespace engine {

// A note in the data folder naming one transient file that a save puts beside its
// destination, written before the file exists. The note stays locked (flock) for as long
// as this value lives, so a sweep tells a save in progress from one whose process died;
// destroying the value removes the note, once the save has removed or renamed its file.
class TransientRecord {
public:
    // A new note in `records` (created 0700 when missing) naming `transient`.
    static std::expected<TransientRecord, std::error_code> create(const std::filesystem::path& records,
                                                                  const std::filesystem::path& transient);

    TransientRecord(TransientRecord&& other) noexcept;
    TransientRecord& operator=(TransientRecord&&) = delete;
    TransientRecord(const TransientRecord&) = delete;
    TransientRecord& operator=(const TransientRecord&) = delete;
    ~TransientRecord();

    // Names `transient` in place of the file named before, as when a name was taken.
    std::expected<void, std::error_code> rename(const std::filesystem::path& transient);
    // Adds the identity of the created file, so that a sweep removes that file and no other
    // that came to bear its name.
    std::expected<void, std::error_code> identify(int fd);

private:
    TransientRecord(std::filesystem::path note, int lock) : note(std::move(note)), lock(lock) {}
    std::expected<void, std::error_code> write(const std::filesystem::path& transient, dev_t device, ino_t inode);

    std::filesystem::path note;
    std::filesystem::path transient;
    int lock = -1;  // the note, open and locked
};

// Removes the transient files that the notes in `records` name and no live process holds,
// then the notes: only regular files of this user whose name is a transient's, and only the
// very file a note identifies when it does.
void sweepTransients(const std::filesystem::path& records);

}  // namespace engine
