// The Manager's language question, answered by stand-in engines and by the real one.
#include <gtest/gtest.h>

#include "engine_fixture.hpp"

using namespace testing_support;

class DetectLanguageTest : public EngineFixture {};

TEST_F(DetectLanguageTest, AsksTheEngineOnItsStandardInputAndAnswersAConfidentCode) {
    writeMarker();
    fakePython("read -r REQUEST; printf '%s\\n' \"$@\" \"$REQUEST\" > \"$LOG\"\n"
               "printf '{\"language\": \"de\", \"confident\": true}\\n'");
    auto doc = document("Brief an Frau M\xc3\xbcller.txt");
    EXPECT_EQ(manager.DetectLanguage({}, doc.string()), "de");
    // The name is on standard input only, never on the command line.
    EXPECT_EQ(readFile(log()), "-I\n" + (root / "engine" / "bridge.py").string() + "\n{\"detect\": \"" +
                                   (documents / "Brief an Frau M\\u00fcller.txt").string() + "\"}\n");
}

struct EngineAnswer {
    std::string name;
    std::string script;  // the stand-in engine's body, after it has read its request
};

class DetectLanguageAnswerTest : public DetectLanguageTest, public testing::WithParamInterface<EngineAnswer> {};

// Every answer but a confident one in a supported language preselects nothing.
TEST_P(DetectLanguageAnswerTest, AnythingButAConfidentSupportedCodeIsEmpty) {
    writeMarker();
    // Setup, document and reading of the request are all in order here, so only the engine's
    // answer can lead to the empty result.
    fakePython("read -r REQUEST\n" + GetParam().script);
    EXPECT_EQ(manager.DetectLanguage({}, document("a.txt").string()), "");
}

// FailedRun prints an answer that would be accepted on its own; the exit status of 1 alone turns
// it down. ConfidentWithoutCode shows that the flag does not count without a code.
INSTANTIATE_TEST_SUITE_P(
    Answers, DetectLanguageAnswerTest,
    testing::Values(EngineAnswer{"NotConfident", R"(echo '{"language": null, "confident": false}')"},
                    EngineAnswer{"ConfidentWithoutCode", R"(echo '{"language": null, "confident": true}')"},
                    EngineAnswer{"UnsupportedCode", R"(echo '{"language": "nl", "confident": true}')"},
                    EngineAnswer{"AnError", R"(echo '{"error": "The document engine could not start."}')"},
                    EngineAnswer{"NotJson", "echo 'Traceback'"},
                    EngineAnswer{"FailedRun", R"(echo '{"language": "de", "confident": true}'; exit 1)"}),
    [](const auto& info) { return info.param.name; });

TEST_F(DetectLanguageTest, WithoutSetupOrADocumentTheEngineIsNotRun) {
    fakePython("touch \"$LOG\"; echo '{\"language\": \"de\", \"confident\": true}'");
    EXPECT_EQ(manager.DetectLanguage({}, document("a.txt").string()), "");
    writeMarker();
    EXPECT_EQ(manager.DetectLanguage({}, ""), "");
    EXPECT_FALSE(std::filesystem::exists(log()));
}

TEST_F(DetectLanguageTest, TheRealEngineTellsAGermanLetter) {
    auto environment = realEngineEnvironment();
    if (!environment) GTEST_SKIP() << "build/engine-env is missing; run scripts/engine-env.sh";
    useRealEngine(*environment);
    writeMarker();
    auto letter = document("letter.txt",
                           "Sehr geehrte Frau M\xc3\xbcller,\nvielen Dank f\xc3\xbcr Ihre Nachricht. Ich habe die "
                           "Unterlagen erhalten und werde mich bald bei Ihnen melden.\n");
    EXPECT_EQ(manager.DetectLanguage({}, letter.string()), "de");
    // A name and a telephone number give too little text to tell a language, so even the real
    // engine's answer must end up empty.
    EXPECT_EQ(manager.DetectLanguage({}, document("names.txt", "Anna Schmidt\n030 1234567\n").string()), "");
}
