/*
 * Runs publishFile, which copies a source to a destination that must not exist yet, on real files
 * in a scratch folder. The tests look at the error code, the bytes and mode of the destination,
 * and whether a transient file was left beside it. Later tests swap in their own link and rename
 * calls to force each fallback in turn: first no hard links, then no replacement-refusing rename
 * either. Those substitutes are free functions, so what they record or cancel lives in
 * namespace-level variables.
 */
#include "engine/redaction/publish.hpp"

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "scratch_folder.hpp"

using engine::publishFile;
using testing_support::permissions;
using testing_support::readFile;
using testing_support::ScratchFolder;
using testing_support::writeFile;

namespace {

// Entries of `folder` other than `except`.
std::vector<std::string> others(const std::filesystem::path& folder, const std::set<std::string>& except) {
    // Names come in directory order, which is unspecified; the tests compare with an empty list,
    // so that does not matter. A folder that does not exist makes the iterator throw.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        auto name = entry.path().filename().string();
        if (!except.contains(name)) names.push_back(name);
    }
    return names;
}

}  // namespace

class PublishTest : public testing::Test {
protected:
    // Has to stay the first member: the paths below are initialised from it, in declaration order.
    ScratchFolder scratch;
    std::filesystem::path source = scratch.path() / "source.txt";
    std::filesystem::path target = scratch.path() / "out" / "saved.txt";
    std::filesystem::path records = scratch.path() / "data" / "saving";

    // The source is made readable by everyone so that a destination mode of 0600 cannot simply
    // have been copied from it. The destination's folder is created here, but the records folder
    // is not.
    void SetUp() override {
        writeFile(source, "redacted [PERSON_1]\n");
        ::chmod(source.c_str(), 0644);
        std::filesystem::create_directory(target.parent_path());
    }
};

TEST_F(PublishTest, CopiesTheBytesPrivatelyAndLeavesNoTransientFile) {
    ASSERT_TRUE(publishFile({}, source, target, records));
    EXPECT_EQ(readFile(target), "redacted [PERSON_1]\n");
    EXPECT_EQ(permissions(target), 0600u);
    // A second link would mean that the transient name still exists somewhere, even outside the
    // folder checked below.
    EXPECT_EQ(std::filesystem::hard_link_count(target), 1u);
    EXPECT_EQ(others(target.parent_path(), {"saved.txt"}), std::vector<std::string>{});
}

TEST_F(PublishTest, NeverReplacesAnExistingFile) {
    writeFile(target, "mine");
    auto published = publishFile({}, source, target, records);
    ASSERT_FALSE(published);
    EXPECT_EQ(published.error().code(), std::errc::file_exists);
    EXPECT_EQ(readFile(target), "mine");
    EXPECT_EQ(others(target.parent_path(), {"saved.txt"}), std::vector<std::string>{});

    // A dangling symbolic link counts as something existing too.
    auto link = target.parent_path() / "link.txt";
    // The link's target does not exist, so a check that follows links would find the name free.
    // The refusal has to rest on the name itself.
    std::filesystem::create_symlink(scratch.path() / "nowhere", link);
    EXPECT_EQ(publishFile({}, source, link, records).error().code(), std::errc::file_exists);
}

TEST_F(PublishTest, ConcurrentPublishersToOneDestinationLetExactlyOneWin) {
    constexpr int publishers = 8;
    std::vector<std::filesystem::path> sources;
    for (int i = 0; i < publishers; ++i) {
        sources.push_back(scratch.path() / ("source" + std::to_string(i)));
        // Each source is one letter repeated, 'a' to 'h', so a destination mixed from two sources
        // would show.
        writeFile(sources.back(), std::string(200000, static_cast<char>('a' + i)));
    }
    // Only file_exists counts as refused. A publisher failing in another way is in neither count,
    // and the expected 1 and 7 are then not reached.
    std::atomic<int> won = 0, refused = 0;
    {
        // The jthreads join when this block closes, so both counts are final before they are read.
        std::vector<std::jthread> threads;
        for (int i = 0; i < publishers; ++i) {
            // The index is captured by value because the loop changes it while earlier threads may
            // still be starting.
            threads.emplace_back([&, i] {
                auto published = publishFile({}, sources[i], target, records);
                if (published) ++won;
                else if (published.error().code() == std::errc::file_exists) ++refused;
            });
        }
    }
    EXPECT_EQ(won, 1);
    EXPECT_EQ(refused, publishers - 1);
    auto content = readFile(target);
    ASSERT_EQ(content.size(), 200000u);
    // The first letter tells which source won, and the whole file must consist of it. The size
    // assertion above makes sure there is a first letter.
    EXPECT_EQ(content, std::string(200000, content[0]));
    EXPECT_EQ(others(target.parent_path(), {"saved.txt"}), std::vector<std::string>{});
}

TEST_F(PublishTest, OtherFailuresAreNotAlreadyExists) {
    // A missing folder must stay distinguishable from a taken name, since only the latter is
    // reported as file_exists.
    auto missingFolder = publishFile({}, source, scratch.path() / "missing" / "saved.txt", records);
    ASSERT_FALSE(missingFolder);
    EXPECT_NE(missingFolder.error().code(), std::errc::file_exists);

    auto missingSource = publishFile({}, scratch.path() / "absent", target, records);
    ASSERT_FALSE(missingSource);
    // The failed copy must not leave an empty or partial file under the chosen name.
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(PublishTest, EndedContextPublishesNothing) {
    process::Context context;
    context.cancel();
    auto published = publishFile(context, source, target, records);
    ASSERT_FALSE(published);
    EXPECT_EQ(published.error().code(), std::errc::operation_canceled);
    // Nothing is excepted here, so the destination itself would count as a leftover.
    EXPECT_EQ(others(target.parent_path(), {}), std::vector<std::string>{});
}

// --- file systems without hard links (FAT, exFAT) ----------------------------------------

namespace {

// Stand-ins for link() on a file system that has none; each fails with its errno.
template <int error>
int unsupportedLink(const char*, const char*) {
    // The errno is a template argument because a plain function has no other place to carry it;
    // each value gives a separate function.
    errno = error;
    return -1;
}

// A context that a link attempt ends, as a cancel arriving during the save would.
process::Context cancelledDuringLink;
// EPERM is one of the errors that lead to the fallback, so the save would carry on after this call
// if the context had not just ended.
int cancellingUnsupportedLink(const char*, const char*) {
    cancelledDuringLink.cancel();
    errno = EPERM;
    return -1;
}

}  // namespace

// One way for link() to fail. The name becomes the suffix of the generated test, so it must be
// unique and hold only letters, digits and underscores.
struct NoLinks {
    const char* name;
    engine::LinkFunction link;
};

class PublishWithoutLinksTest : public PublishTest, public testing::WithParamInterface<NoLinks> {};

TEST_P(PublishWithoutLinksTest, RenamesTheFinishedCopyIntoPlaceInstead) {
    // Only the link call is replaced; the rename keeps its default. As this link fails each time,
    // success proves that another route was taken.
    ASSERT_TRUE(publishFile({}, source, target, records, {.link = GetParam().link}));
    EXPECT_EQ(readFile(target), "redacted [PERSON_1]\n");
    EXPECT_EQ(permissions(target), 0600u);
    EXPECT_EQ(others(target.parent_path(), {"saved.txt"}), std::vector<std::string>{});

    // Still never replaces anything, a dangling link included.
    writeFile(target, "mine");
    EXPECT_EQ(publishFile({}, source, target, records, {.link = GetParam().link}).error().code(), std::errc::file_exists);
    EXPECT_EQ(readFile(target), "mine");
    auto link = target.parent_path() / "link.txt";
    std::filesystem::create_symlink(scratch.path() / "nowhere", link);
    EXPECT_EQ(publishFile({}, source, link, records, {.link = GetParam().link}).error().code(), std::errc::file_exists);
    // Had the copy been written through the dangling link, this file would now exist.
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "nowhere"));
    EXPECT_EQ(others(target.parent_path(), {"saved.txt", "link.txt"}), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(PublishTest, PublishWithoutLinksTest,
                         testing::Values(NoLinks{"EPERM", unsupportedLink<EPERM>},
                                         NoLinks{"EOPNOTSUPP", unsupportedLink<EOPNOTSUPP>},
                                         NoLinks{"ENOSYS", unsupportedLink<ENOSYS>},
                                         NoLinks{"EMLINK", unsupportedLink<EMLINK>}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// What the destination held, and the transient, when the rename that puts it in place ran.
struct AtRename {
    bool called = false;
    bool destinationExisted = false;
    std::string transient;
};
AtRename atRename;

int observingRename(const char* transient, const char* destination) {
    // This has to be recorded before the real rename, which takes the transient name away.
    // symlink_status does not follow links, so a dangling link would count as an existing
    // destination too.
    atRename = {true, std::filesystem::exists(std::filesystem::symlink_status(destination)), readFile(transient)};
    return engine::renameWithoutReplacing(transient, destination);
}

template <int error>
int unsupportedRename(const char*, const char*) {
    errno = error;
    return -1;
}

}  // namespace

// One rename behaviour to run with: the real call under observation, or a failure with EINVAL or
// ENOSYS, as on a system that lacks this kind of rename.
struct NoReplacingRename {
    const char* name;
    engine::RenameFunction rename;
};

class PublishWithoutLinksOrRenameTest : public PublishTest, public testing::WithParamInterface<NoReplacingRename> {};

TEST_P(PublishWithoutLinksOrRenameTest, TheChosenNameNeverHoldsAPartialFileNorReplacesOne) {
    engine::PlacingCalls calls{.link = unsupportedLink<EPERM>, .renameWithoutReplacing = GetParam().rename};
    // Clears what an earlier parameter's run recorded, so that `called` speaks for this run.
    atRename = {};
    ASSERT_TRUE(publishFile({}, source, target, records, calls));
    // Only the observing call fills the record. Checking `called` matters because
    // destinationExisted is false by default and would pass even if no rename had run.
    if (GetParam().rename == observingRename) {
        EXPECT_TRUE(atRename.called);
        EXPECT_FALSE(atRename.destinationExisted);
        EXPECT_EQ(atRename.transient, "redacted [PERSON_1]\n");
    }
    EXPECT_EQ(readFile(target), "redacted [PERSON_1]\n");
    EXPECT_EQ(permissions(target), 0600u);
    EXPECT_EQ(others(target.parent_path(), {"saved.txt"}), std::vector<std::string>{});
    // SetUp does not create this folder, so listing it also requires that publishFile did. It must
    // be empty once the save is complete.
    EXPECT_EQ(others(records, {}), std::vector<std::string>{});

    writeFile(target, "mine");
    EXPECT_EQ(publishFile({}, source, target, records, calls).error().code(), std::errc::file_exists);
    EXPECT_EQ(readFile(target), "mine");
    EXPECT_EQ(others(target.parent_path(), {"saved.txt"}), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(PublishTest, PublishWithoutLinksOrRenameTest,
                         testing::Values(NoReplacingRename{"renameat2", observingRename},
                                         NoReplacingRename{"EINVAL", unsupportedRename<EINVAL>},
                                         NoReplacingRename{"ENOSYS", unsupportedRename<ENOSYS>}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PublishTest, WithoutLinksAFailedSaveRemovesWhatItCreated) {
    // The context is still live when publishFile starts and ends inside the link attempt, so this
    // covers the clean-up of a save already under way.
    auto published = publishFile(cancelledDuringLink, source, target, records, {.link = cancellingUnsupportedLink});
    ASSERT_FALSE(published);
    EXPECT_EQ(published.error().code(), std::errc::operation_canceled);
    EXPECT_EQ(others(target.parent_path(), {}), std::vector<std::string>{});
}

TEST_F(PublishTest, OtherLinkFailuresAreReportedNotWorkedAround) {
    // EACCES is not among the errors that mean links are unsupported, so it must reach the caller
    // instead of starting the fallback.
    auto published = publishFile({}, source, target, records, {.link = unsupportedLink<EACCES>});
    ASSERT_FALSE(published);
    EXPECT_EQ(published.error().code(), std::errc::permission_denied);
    EXPECT_EQ(others(target.parent_path(), {}), std::vector<std::string>{});
}
