/*
 * Checks how the engine's records become JSON, how a Result is read back from it, and how a
 * language is found by its code. Progress and Status are compared as dumped text, where the JSON
 * library sorts the members by name; Result is compared as parsed JSON, so its member order plays
 * no part.
 */
#include "engine/records.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/languages.hpp"

using nlohmann::json;

TEST(RecordsTest, JsonFormsUseTheLowerCaseMemberNames) {
    EXPECT_EQ(json(engine::Progress{"Checking the installation", 95, {}, {}}).dump(),
              R"({"percent":95,"stage":"Checking the installation"})");
    // An empty problem is left out altogether; the next case shows it written once it has text.
    EXPECT_EQ(json(engine::Status{true, "/d", ""}).dump(), R"({"dataDirectory":"/d","ready":true})");
    EXPECT_EQ(json(engine::Status{false, "/d", "Gone."}).dump(),
              R"({"dataDirectory":"/d","problem":"Gone.","ready":false})");
}

TEST(RecordsTest, ProgressCarriesTheBytesOfADownloadOnly) {
    EXPECT_EQ(json(engine::Progress{"Downloading English language support", 40, 12'300'000, 45'800'000}).dump(),
              R"({"percent":40,"received":12300000,"stage":"Downloading English language support","total":45800000})");
    // With the total unknown, that member is dropped instead of being written as null, while the
    // received bytes stay.
    EXPECT_EQ(json(engine::Progress{"Downloading setup tools", 3, 5'000'000, std::nullopt}).dump(),
              R"({"percent":3,"received":5000000,"stage":"Downloading setup tools"})");
}

TEST(RecordsTest, ResultLeavesOutAnEmptyErrorAndTheProposedName) {
    engine::Result result{"", {{"PERSON", 2}}, {"w"}, "", "CV_PERSON_1_pii.docx", ""};
    // The name is set in the record but absent from the JSON, although reading accepts one. A
    // Result therefore does not survive a round trip whole.
    EXPECT_EQ(json(result), json::parse(R"({"output":"","counts":{"PERSON":2},"warnings":["w"]})"));
    result.Error = "bad";
    EXPECT_EQ(json(result)["error"], "bad");
    // Output, counts and warnings are written even when empty, so a reader can count on finding
    // them.
    EXPECT_EQ(json(engine::Result{}), json::parse(R"({"output":"","counts":{},"warnings":[]})"));
}

TEST(RecordsTest, ResultReadsTheEngineResponseAndIgnoresOtherMembers) {
    auto result = json::parse(R"( {"output": "/t/r.txt", "counts": {"PERSON": 2, "DATE": 1},
        "warnings": ["Comments were not scanned."], "name": "r_pii.txt", "ready": true} )").get<engine::Result>();
    EXPECT_EQ(result.Output, "/t/r.txt");
    EXPECT_EQ(result.Counts, (std::map<std::string, std::int64_t>{{"PERSON", 2}, {"DATE", 1}}));
    EXPECT_EQ(result.Warnings, std::vector<std::string>{"Comments were not scanned."});
    EXPECT_EQ(result.Error, "");
    EXPECT_EQ(result.Name, "r_pii.txt");
    // Members missing from the text are no error and leave their fields empty.
    EXPECT_EQ(json::parse(R"({"error": "x"})").get<engine::Result>().Error, "x");
    EXPECT_EQ(json::parse(R"({"error": "x"})").get<engine::Result>().Name, "");
}

class ResultTypeTest : public testing::TestWithParam<const char*> {};

TEST_P(ResultTypeTest, MemberOfTheWrongTypeIsRefused) {
    // Parsed outside EXPECT_THROW, so that only the conversion can supply the expected exception.
    auto parsed = json::parse(GetParam());
    EXPECT_THROW(parsed.get<engine::Result>(), json::type_error) << GetParam();
}

// A member may be absent but not null. Counts must be JSON integers that fit 64 signed bits:
// 9223372036854775808 is one above the largest, and the library's plain conversion would wrap it
// to a negative number, just as it would cut 1.5 to 1.
INSTANTIATE_TEST_SUITE_P(RecordsTest, ResultTypeTest,
                         testing::Values(R"([])", R"("text")", R"({"output": 1})",
                                         R"({"output": null})", R"({"counts": []})",
                                         R"({"counts": {"PERSON": 1.5}})", R"({"counts": {"PERSON": "1"}})",
                                         R"({"counts": {"PERSON": 1.0}})", R"({"counts": {"PERSON": true}})",
                                         R"({"counts": {"PERSON": 9223372036854775808}})", R"({"warnings": "w"})",
                                         R"({"warnings": [1]})", R"({"error": false})", R"({"name": null})"));

TEST(RecordsTest, LanguagesAreLookedUpByExactCode) {
    // Asserted because the next line dereferences the result.
    ASSERT_TRUE(engine::language("de"));
    EXPECT_EQ(engine::language("de")->Name, "German");
    EXPECT_EQ(engine::language("it")->Model, "it_core_news_md");
    EXPECT_FALSE(engine::language("EN"));
    EXPECT_FALSE(engine::language(""));
}
