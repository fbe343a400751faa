/*
 * Runs Manager::extractSources on a scratch folder and compares what lands in root/engine with the
 * python folder of the source tree. Later tests repeat the extraction over a folder that exists
 * already, with edited or unchanged files, and while other threads replace and read one of them.
 * Another test leaves the disk alone and checks the order of the entries that engineTree() lists.
 */
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>
#include <set>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/engine_tree.hpp"
#include "engine/manager.hpp"
#include "scratch_folder.hpp"

using testing_support::permissions;
using testing_support::readFile;
using testing_support::ScratchFolder;
using testing_support::writeFile;

namespace {

const std::filesystem::path sources = std::filesystem::path(DEZA_SOURCE_DIR) / "python";

// Every file of python/ in the source tree, relative to it.
std::vector<std::filesystem::path> sourceFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        auto relative = entry.path().lexically_relative(sources);
        // Looks at the whole relative path, so a __pycache__ folder and all that it holds are left
        // out at any depth.
        if (relative.string().find("__pycache__") != std::string::npos) continue;
        if (entry.is_regular_file()) files.push_back(relative);
    }
    return files;
}

}  // namespace

class ExtractTest : public testing::Test {
protected:
    ScratchFolder scratch;
    // Neither this folder nor "config" is created here, so an extraction has to make the parents
    // as well. The order of the members matters: root needs scratch, and manager needs root.
    std::filesystem::path root = scratch.path() / "config" / "ZaraDeroru";
    engine::Manager manager{root, {}};
};

TEST_F(ExtractTest, WritesTheEngineTreeByteForByteIntoAPrivateFolder) {
    ASSERT_TRUE(manager.extractSources());
    EXPECT_EQ(permissions(root), 0700u);
    EXPECT_EQ(permissions(root / "engine"), 0700u);
    EXPECT_EQ(permissions(root / "engine" / "zara_deroru"), 0700u);

    auto files = sourceFiles();
    // An empty list would let the loop below pass without comparing anything; finding bridge.py
    // rules that out.
    EXPECT_TRUE(std::ranges::find(files, "bridge.py") != files.end());
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(readFile(root / "engine" / file), readFile(sources / file));
        EXPECT_EQ(permissions(root / "engine" / file), 0600u);
    }
    std::size_t written = 0;
    // Adds 1 for a regular file and 0 for a folder. As each source file was found above, equal
    // counts mean that nothing else was written.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "engine"))
        written += entry.is_regular_file();
    EXPECT_EQ(written, files.size());
}

TEST_F(ExtractTest, TreeListsEveryFolderBeforeItsContents) {
    std::set<std::string_view> folders;
    for (const auto& entry : engine::engineTree()) {
        auto slash = entry.path.rfind('/');
        // A path without a slash is at the top and has no parent to look for. For
        // "python/zara_deroru/x.py", the folder "python/zara_deroru" must have been listed by now.
        if (slash != std::string_view::npos) {
            EXPECT_TRUE(folders.contains(entry.path.substr(0, slash))) << entry.path;
        }
        if (entry.folder) folders.insert(entry.path);
    }
    EXPECT_TRUE(folders.contains("python"));
    EXPECT_TRUE(folders.contains("python/zara_deroru"));
}

TEST_F(ExtractTest, OverwritesEditedScriptsKeepsTheirPermissionsAndLeavesExtraFiles) {
    ASSERT_TRUE(manager.extractSources());
    auto bridge = root / "engine" / "bridge.py";
    auto extra = root / "engine" / "zara_deroru" / "extra.py";
    // If a script shorter than this edit were written over it without being cut to size, the end
    // of the edit would remain and fail the comparison.
    writeFile(bridge, "edited by hand, and much longer than the original could ever be... " +
                          std::string(100000, 'x'));
    ::chmod(bridge.c_str(), 0640);
    writeFile(extra, "kept");

    ASSERT_TRUE(manager.extractSources());
    EXPECT_EQ(readFile(bridge), readFile(sources / "bridge.py"));
    // A newly written file gets 0600, so 0640 shows that the mode was taken from the file that was
    // there.
    EXPECT_EQ(permissions(bridge), 0640u);
    EXPECT_EQ(readFile(extra), "kept");
}

TEST_F(ExtractTest, ReportsTheFileSystemFailure) {
    std::filesystem::create_directories(root);
    writeFile(root / "engine", "a file where the folder belongs");
    auto extracted = manager.extractSources();
    ASSERT_FALSE(extracted);
    EXPECT_EQ(extracted.error(), std::errc::not_a_directory);
}

TEST_F(ExtractTest, LeavesUnchangedFilesAloneAndNoTransientBehind) {
    ASSERT_TRUE(manager.extractSources());
    auto bridge = root / "engine" / "bridge.py";
    struct stat before {};
    ASSERT_EQ(::stat(bridge.c_str(), &before), 0);
    ASSERT_TRUE(manager.extractSources());
    struct stat after {};
    ASSERT_EQ(::stat(bridge.c_str(), &after), 0);
    // Replacing the file through a rename would change its inode, and writing it in place would
    // change its modification time. Both are compared, so either kind of write shows.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);

    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "engine"))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".zara-deroru-")) << entry.path();
}

TEST_F(ExtractTest, ConcurrentExtractionsNeverShowAHalfWrittenFile) {
    // Puts the target in place before the threads start, so the reader finds a file from its first
    // read on.
    ASSERT_TRUE(manager.extractSources());
    // The largest module keeps a write in place open the longest.
    std::filesystem::path largest;
    // The test for an empty path comes first, because the size asked for next would otherwise be
    // that of the folder.
    for (const auto& file : sourceFiles())
        if (largest.empty() || std::filesystem::file_size(sources / file) > std::filesystem::file_size(sources / largest))
            largest = file;
    auto target = root / "engine" / largest;
    const std::string current = readFile(sources / largest);
    // Differs from the current text in its first line and its length, so a mixture or a part of
    // the two counts as torn.
    const std::string older = "# the engine of another version\n" + std::string(current.size() / 2, '#');

    std::atomic<bool> stop = false;
    std::atomic<int> torn = 0;
    std::atomic<int> reads = 0;
    {
        // The threads are joined at the end of this block, so the counters are final when they are
        // checked.
        std::vector<std::jthread> threads;
        // Another version of the program puts its own file in place, atomically.
        threads.emplace_back([&] {
            // Lies in the same folder as the target, which keeps the rename within one file
            // system, where it replaces the file in one step.
            auto aside = target.parent_path() / "older-version";
            while (!stop) {
                writeFile(aside, older);
                std::filesystem::rename(aside, target);
            }
        });
        // Two extractions at once also run against each other, not only against the older version.
        // A failed assertion ends just the thread it happens in.
        for (int i = 0; i < 2; ++i)
            threads.emplace_back([&] {
                while (!stop) ASSERT_TRUE(manager.extractSources());
            });
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) {
                auto seen = readFile(target);
                ++reads;
                if (seen != current && seen != older) ++torn;
            }
            // The reader sets the length of the test: after 1000 reads it ends the loops of the
            // writers.
            stop = true;
        });
    }
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}
