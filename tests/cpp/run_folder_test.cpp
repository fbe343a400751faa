/*
 * Checks the private folder that holds a run's files, and the sweep that clears away folders left
 * behind. A RunFolder keeps a lock on its directory while it lives and removes the directory when
 * it ends. The sweep must tell a folder in use from a stale one by that lock, and must leave alone
 * what merely resembles a run folder.
 */
#include "engine/redaction/run_folder.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine_fixture.hpp"

using engine::RunFolder;
using engine::sweepStaleRunFolders;
using namespace testing_support;

namespace {

// True when someone holds the folder's lock.
bool locked(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // A flock belongs to one opening of the folder, so this second opening meets the lock even
    // within the same process. LOCK_NB makes the call return at once, and EWOULDBLOCK tells a held
    // lock from other errors. A lock won here ends with the close.
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) < 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

}  // namespace

class RunFolderTest : public testing::Test {
protected:
    ScratchFolder scratch;
    std::filesystem::path parent = scratch.path();
};

TEST_F(RunFolderTest, IsPrivateLockedWhileItLivesAndRemovedAfter) {
    std::filesystem::path path;
    {
        auto folder = RunFolder::create(parent);
        ASSERT_TRUE(folder) << folder.error().message();
        path = folder->path();
        EXPECT_TRUE(path.filename().string().starts_with("zara-deroru-"));
        EXPECT_EQ(path.parent_path(), parent);
        EXPECT_EQ(permissions(path), 0700u);
        EXPECT_TRUE(locked(path));
        writeFile(path / "redacted.txt", "copy");

        RunFolder moved = std::move(*folder);  // the lock moves with it
        EXPECT_EQ(moved.path(), path);
        EXPECT_TRUE(locked(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(RunFolder::create(parent / "missing").error(), std::errc::no_such_file_or_directory);
}

TEST_F(RunFolderTest, SweepRemovesOnlyOurUnheldFolders) {
    auto live = RunFolder::create(parent);
    ASSERT_TRUE(live);
    writeFile(live->path() / "redacted.txt", "in use");

    auto stale = parent / "zara-deroru-a1B2c3";
    std::filesystem::create_directories(stale / "inner");
    writeFile(stale / "inner" / "redacted.docx", "left behind");
    auto foreign = parent / "zara-deroru-Zz9Zz9";
    std::filesystem::create_directory(foreign);
    // Only root can give a folder away; elsewhere the case is left out.
    bool given = ::chown(foreign.c_str(), 4242, 4242) == 0;

    // Look-alikes that are not run folders of ours.
    auto target = parent / "precious";
    std::filesystem::create_directory(target);
    writeFile(target / "keep", "mine");
    std::filesystem::create_directory_symlink(target, parent / "zara-deroru-linked");
    writeFile(parent / "zara-deroru-file01", "a file");
    // The accepted names have six letters or digits after the prefix. These have five, eight,
    // none, and six with other characters among them; the link and the plain file above have
    // fitting names but are not directories.
    for (auto name : {"zara-deroru-short", "zara-deroru-toolong1", "zara-deroru-", "zara-deroru-ab_d!f"})
        std::filesystem::create_directory(parent / name);

    sweepStaleRunFolders(parent);

    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_EQ(readFile(live->path() / "redacted.txt"), "in use");
    // As root the chown works, the folder is another user's and must stay. Otherwise it remains
    // ours and unheld, and the sweep takes it.
    EXPECT_EQ(std::filesystem::exists(foreign), given);
    EXPECT_EQ(readFile(parent / "zara-deroru-linked" / "keep"), "mine");
    EXPECT_EQ(readFile(parent / "zara-deroru-file01"), "a file");
    for (auto name : {"zara-deroru-short", "zara-deroru-toolong1", "zara-deroru-", "zara-deroru-ab_d!f"})
        EXPECT_TRUE(std::filesystem::exists(parent / name)) << name;

    sweepStaleRunFolders(parent / "missing");  // nothing to look at: nothing happens
}
