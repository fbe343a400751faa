// The Manager's look at a chosen document, answered by stand-in engines and by the real one.
#include <gtest/gtest.h>

#include "engine_fixture.hpp"

using namespace testing_support;

// Adds a short way to write the expected answer: a language and no problem.
class CheckDocumentTest : public EngineFixture {
protected:
    static engine::DocumentCheck language(std::string code) { return {std::move(code), {}}; }
};

TEST_F(CheckDocumentTest, AsksTheEngineOnItsStandardInputAndAnswersAConfidentCode) {
    writeMarker();
    fakePython("read -r REQUEST; printf '%s\\n' \"$@\" \"$REQUEST\" > \"$LOG\"\n"
               "printf '{\"language\": \"de\", \"confident\": true}\\n'");
    auto doc = document("Brief an Frau M\xc3\xbcller.txt");
    EXPECT_EQ(manager.CheckDocument({}, doc.string()), language("de"));
    // The name is on standard input only, never on the command line.
    EXPECT_EQ(readFile(log()), "-I\n" + (root / "engine" / "bridge.py").string() + "\n{\"detect\": \"" +
                                   (documents / "Brief an Frau M\\u00fcller.txt").string() + "\"}\n");
}

struct EngineAnswer {
    std::string name;
    std::string script;  // the stand-in engine's body, after it has read its request
};

// TEST_P needs a fixture with a parameter; this one adds it to the existing fixture, so the plain
// tests can go on without.
class CheckDocumentAnswerTest : public CheckDocumentTest, public testing::WithParamInterface<EngineAnswer> {};

// Every answer but a confident one in a supported language preselects nothing.
TEST_P(CheckDocumentAnswerTest, AnythingButAConfidentSupportedCodeIsEmpty) {
    writeMarker();
    fakePython("read -r REQUEST\n" + GetParam().script);
    EXPECT_EQ(manager.CheckDocument({}, document("a.txt").string()), engine::DocumentCheck());
}

// A problem comes through with the language left empty, so the user can learn of it before
// redacting.
TEST_F(CheckDocumentTest, TellsWhyARedactionWouldRefuseTheDocument) {
    writeMarker();
    fakePython("read -r REQUEST\n"
               R"(echo '{"language": null, "confident": false, "problem": "This document is empty."}')");
    EXPECT_EQ(manager.CheckDocument({}, document("a.txt").string()),
              (engine::DocumentCheck{.Language = {}, .Problem = "This document is empty."}));
}

// FailedRun prints a perfectly good answer and then exits with 1, which shows that the exit status
// counts as well as the text. The names become part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Answers, CheckDocumentAnswerTest,
    testing::Values(EngineAnswer{"NotConfident", R"(echo '{"language": null, "confident": false}')"},
                    EngineAnswer{"ConfidentWithoutCode", R"(echo '{"language": null, "confident": true}')"},
                    EngineAnswer{"UnsupportedCode", R"(echo '{"language": "nl", "confident": true}')"},
                    EngineAnswer{"AnError", R"(echo '{"error": "The document engine could not start."}')"},
                    EngineAnswer{"NotJson", "echo 'Traceback'"},
                    EngineAnswer{"FailedRun", R"(echo '{"language": "de", "confident": true}'; exit 1)"}),
    [](const auto& info) { return info.param.name; });

// This engine would answer with confidence and leave a log, so both the empty answers and the
// missing log show it did not run. The first call lacks the marker; the second has it but names no
// document.
TEST_F(CheckDocumentTest, WithoutSetupOrADocumentTheEngineIsNotRun) {
    fakePython("touch \"$LOG\"; echo '{\"language\": \"de\", \"confident\": true}'");
    EXPECT_EQ(manager.CheckDocument({}, document("a.txt").string()), engine::DocumentCheck());
    writeMarker();
    EXPECT_EQ(manager.CheckDocument({}, ""), engine::DocumentCheck());
    EXPECT_FALSE(std::filesystem::exists(log()));
}

// Skipped where the real engine's environment has not been built. The letter has enough running
// text for a confident guess, while a name and a phone number do not and give an empty answer
// without a problem.
TEST_F(CheckDocumentTest, TheRealEngineTellsAGermanLetter) {
    auto environment = realEngineEnvironment();
    if (!environment) GTEST_SKIP() << "build/engine-env is missing; run scripts/engine-env.sh";
    useRealEngine(*environment);
    writeMarker();
    auto letter = document("letter.txt",
                           "Sehr geehrte Frau M\xc3\xbcller,\nvielen Dank f\xc3\xbcr Ihre Nachricht. Ich habe die "
                           "Unterlagen erhalten und werde mich bald bei Ihnen melden.\n");
    EXPECT_EQ(manager.CheckDocument({}, letter.string()), language("de"));
    EXPECT_EQ(manager.CheckDocument({}, document("names.txt", "Anna Schmidt\n030 1234567\n").string()),
              engine::DocumentCheck());
    // A space and a line end count as an empty document.
    EXPECT_EQ(manager.CheckDocument({}, document("blank.txt", " \n").string()),
              (engine::DocumentCheck{.Language = {}, .Problem = "This document is empty."}));
}
