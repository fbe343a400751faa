// The Manager against the real engine, run in the test environment's runtime.
#include <gtest/gtest.h>

#include "engine_fixture.hpp"

using namespace testing_support;

class ManagerEngineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto environment = realEngineEnvironment();
        if (!environment) GTEST_SKIP() << "build/engine-env is missing; run scripts/engine-env.sh";
        useRealEngine(*environment);
    }
};

TEST_F(ManagerEngineTest, StatusIsReadyOnlyWithTheMarker) {
    EXPECT_FALSE(manager.Status({}).Ready);
    writeMarker();
    auto status = manager.Status({});
    EXPECT_TRUE(status.Ready);
    EXPECT_EQ(status.DataDirectory, root.string());
}

TEST_F(ManagerEngineTest, RedactsAndSavesADocument) {
    writeMarker();
    auto doc = document("letter.txt", "Dear John Smith,\nsee you in London.\n");
    auto result = manager.Redact({}, doc.string(), "en");
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(result->Output, "");
    EXPECT_EQ(result->Counts.at("PERSON"), 1);
    EXPECT_EQ(result->Counts.at("LOCATION"), 1);
    EXPECT_EQ(result->Warnings, std::vector<std::string>{});

    auto saved = manager.SaveRedactedFile({}, (documents / "letter_pii.txt").string());
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(readFile(*saved), "Dear [PERSON_1],\nsee you in [LOCATION_1].\n");
    EXPECT_EQ(readFile(doc), "Dear John Smith,\nsee you in London.\n");
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}

TEST_F(ManagerEngineTest, TheEngineWritesNoBytecodeBesideItsModules) {
    writeMarker();
    auto result = manager.Redact({}, document("letter.txt", "Dear John Smith,\n").string(), "en");
    ASSERT_TRUE(result) << result.error();
    ASSERT_TRUE(std::filesystem::exists(root / "engine" / "zara_deroru" / "models.py"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "engine"))
        EXPECT_NE(entry.path().filename(), "__pycache__") << entry.path();
}

TEST_F(ManagerEngineTest, EngineMessagesPassThroughUnchanged) {
    writeMarker();
    auto unsupported = manager.Redact({}, document("notes").string(), "en");
    EXPECT_EQ(unsupported.error(), "Choose a DOCX, Markdown, TXT, SRT, or VTT document.");
    auto missing = manager.Redact({}, (documents / "absent.txt").string(), "de");
    EXPECT_EQ(missing.error(), "Choose an existing document file. Linked files are not supported.");
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
}
