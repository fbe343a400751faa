// The notes that let a start after a crash remove the transient files of a save.
#include "engine/redaction/transient_record.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/redaction/publish.hpp"
#include "engine_fixture.hpp"

using engine::sweepTransients;
using engine::TransientRecord;
using namespace testing_support;

namespace {

// A link() that never returns, as when the host is killed while it links the copy in place.
int killedDuringLink(const char*, const char*) { ::_exit(9); }

// A note naming `path` as a save whose process has gone would have left it.
void staleNote(const std::filesystem::path& records, const std::string& content) {
    std::filesystem::create_directories(records);
    writeFile(records / ("save-" + std::to_string(std::hash<std::string>{}(content) % 1000000)), content);
}

}  // namespace

class TransientRecordTest : public testing::Test {
protected:
    ScratchFolder scratch;
    std::filesystem::path records = scratch.path() / "data" / "saving";
    std::filesystem::path out = scratch.path() / "out";

    void SetUp() override { std::filesystem::create_directories(out); }
};

TEST_F(TransientRecordTest, AKillDuringTheSaveLeavesATransientThatTheNextStartRemoves) {
    writeFile(scratch.path() / "copy.txt", "[PERSON_1] and more\n");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        (void)engine::publishFile({}, scratch.path() / "copy.txt", out / "saved.txt", records,
                                  {.link = killedDuringLink});
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 9);
    auto left = entries(out);
    ASSERT_EQ(left.size(), 1u);  // the kill left the finished transient beside the destination
    EXPECT_TRUE(left[0].starts_with(".zara-deroru-"));
    EXPECT_EQ(entries(records).size(), 1u);

    sweepTransients(records);
    EXPECT_EQ(entries(out), std::vector<std::string>{});
    EXPECT_EQ(entries(records), std::vector<std::string>{});
}

TEST_F(TransientRecordTest, ASweepLeavesALiveSavesFileAndEveryFileThatIsNotOurLeftover) {
    // A save in progress: its note is held.
    auto live = out / ".zara-deroru-live01";
    auto held = TransientRecord::create(records, live);
    ASSERT_TRUE(held) << held.error().message();
    writeFile(live, "being written");

    // Stale notes naming what a save of ours never left: the user's own file, a name that
    // came to hold another file than the noted one, a relative path, and a folder.
    writeFile(out / "letter.txt", "mine");
    staleNote(records, (out / "letter.txt").string());
    auto replaced = out / ".zara-deroru-other1";
    writeFile(replaced, "someone else's");
    staleNote(records, replaced.string() + std::string(1, '\0') + "1 1");
    staleNote(records, ".zara-deroru-relat1");
    writeFile(scratch.path() / ".zara-deroru-relat1", "relative");
    std::filesystem::create_directory(out / ".zara-deroru-folder");
    staleNote(records, (out / ".zara-deroru-folder").string());

    sweepTransients(records);

    EXPECT_EQ(readFile(live), "being written");
    EXPECT_EQ(readFile(out / "letter.txt"), "mine");
    EXPECT_EQ(readFile(replaced), "someone else's");
    EXPECT_EQ(readFile(scratch.path() / ".zara-deroru-relat1"), "relative");
    EXPECT_TRUE(std::filesystem::is_directory(out / ".zara-deroru-folder"));
    // The stale notes are gone; the live one stays until its save ends.
    ASSERT_EQ(entries(records).size(), 1u);
    { TransientRecord ended = std::move(*held); }
    EXPECT_EQ(entries(records), std::vector<std::string>{});

    sweepTransients(scratch.path() / "missing");  // nothing to look at: nothing happens
}
