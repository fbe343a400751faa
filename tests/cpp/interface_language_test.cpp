// The window's language: the desktop's, or the one chosen in the About view and kept in the
// data folder; the native dialogs and the close question speak it.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/bindings.hpp"
#include "app/interface_language.hpp"
#include "app/native_texts.hpp"
#include "app_fixture.hpp"
#include "expected_printer.hpp"

using namespace testing_support;

TEST(InterfaceLanguageTest, TheFirstDesktopLanguageTheWindowSpeaksWins) {
    struct Case {
        std::vector<std::string> names;
        std::string language;
    };
    // The lists run from the exact locale name down to the bare language. Encoding, territory and
    // modifier do not count: de_AT.UTF-8 gives de and it_IT@euro gives it. The code before them
    // must match whole, so french is not taken for fr, and an empty list ends in en.
    const std::vector<Case> cases{
        {{"fr_FR.UTF-8", "fr_FR", "fr.UTF-8", "fr", "C"}, "fr"},
        {{"de_AT.UTF-8", "de_AT", "de", "C"}, "de"},
        {{"it_IT@euro", "it_IT", "it@euro", "it", "C"}, "it"},
        {{"es_MX.UTF-8", "es", "C"}, "es"},
        {{"en_GB.UTF-8", "en_GB", "en", "C"}, "en"},
        // LANGUAGE=pt_BR:de: the window has no Portuguese, so the next choice counts.
        {{"pt_BR", "pt", "de_DE", "de", "C"}, "de"},
        {{"pt_BR.UTF-8", "pt_BR", "pt", "C"}, "en"},
        // LC_ALL=C outranks a later LANGUAGE entry: the user asked for no translation.
        {{"C", "fr"}, "en"},
        {{"POSIX"}, "en"},
        {{"french"}, "en"},
        {{}, "en"},
    };
    for (const auto& c : cases) {
        // front() on an empty vector is undefined, so the case without names gets a label of its
        // own.
        SCOPED_TRACE(c.names.empty() ? std::string("none") : c.names.front());
        EXPECT_EQ(app::desktopLanguage(c.names), c.language);
    }
}

TEST(InterfaceLanguageTest, EveryNativeTextHasEveryLanguage) {
    // The enum is walked by number, which needs its values to run from 0 to nativeTextCount - 1
    // without a gap; a text beyond the count would go untested.
    for (int i = 0; i < app::nativeTextCount; ++i) {
        auto text = static_cast<app::NativeText>(i);
        SCOPED_TRACE(app::nativeText(text, "en"));
        for (auto language : app::interfaceLanguages) {
            SCOPED_TRACE(language);
            auto translated = app::nativeText(text, language);
            EXPECT_FALSE(translated.empty());
            // Only these places are filled in; a translation that loses one breaks its sentence.
            EXPECT_EQ(translated.find("{count}") != std::string::npos, text == app::NativeText::discardManyDetail);
            // Comparing two booleans checks both directions: nameTaken must hold {name} in every
            // language, and a text other than nameTaken must not hold it.
            EXPECT_EQ(translated.find("{name}") != std::string::npos, text == app::NativeText::nameTaken);
        }
    }
    EXPECT_EQ(app::nativeText(app::NativeText::openTitle, "pt"), "Choose a file to redact");
}

TEST(InterfaceLanguageTest, TheCloseQuestionsButtonsHaveDifferentAccessKeys) {
    using app::NativeText;
    for (auto language : app::interfaceLanguages) {
        SCOPED_TRACE(language);
        auto cancel = app::nativeText(NativeText::cancel, language);
        auto marker = cancel.find('_');
        // Stopping here matters: with npos, marker + 1 wraps round to 0, and the comparison below
        // would look at the label's first letter instead of its access key.
        ASSERT_NE(marker, std::string::npos);
        // The window puts the access key on the agreeing and the saving button's first letter.
        for (auto confirm : {NativeText::stop, NativeText::discard, NativeText::saveOne, NativeText::saveAll}) {
            auto label = app::nativeText(confirm, language);
            EXPECT_EQ(label.find('_'), std::string::npos) << label;
            // In Spanish, _Cancelar gives c and Descartar gives d, so the keys differ. Both sides
            // are lowered because upper and lower case are the same key.
            EXPECT_NE(std::tolower(label[0]), std::tolower(cancel[marker + 1])) << label;
        }
        // The close question can show discard and a save button together, so their first letters
        // must differ too: Descartar and Guardar todas give d and g.
        for (auto save : {NativeText::saveOne, NativeText::saveAll})
            EXPECT_NE(std::tolower(app::nativeText(save, language)[0]),
                      std::tolower(app::nativeText(NativeText::discard, language)[0]));
    }
}

class ChosenLanguageTest : public AppTest {
protected:
    // Calls by name with JSON, so the field names are checked along with the values. A failed call
    // yields JSON null, which fails the comparison instead of reading a missing value.
    nlohmann::json setting() {
        auto answer = app::call(app, "InterfaceLanguage", nlohmann::json::array());
        EXPECT_TRUE(answer) << answer.error();
        return answer.value_or(nullptr);
    }
    std::string openTitle() {
        EXPECT_TRUE(app.SelectDocuments());
        return shell.dialogs.back().second.title;
    }
};

TEST_F(ChosenLanguageTest, TheChoiceOutranksTheDesktopAndOutlivesTheProgram) {
    shell.desktopLanguages = {"fr_FR.UTF-8", "fr", "C"};
    start();
    EXPECT_EQ(setting(), (nlohmann::json{{"language", "fr"}, {"desktop", "fr"}, {"chosen", ""}}));
    EXPECT_EQ(openTitle(), "Choisissez un fichier à anonymiser");
    EXPECT_FALSE(std::filesystem::exists(root));

    auto chosen = app::call(app, "SetInterfaceLanguage", {"de"});
    ASSERT_TRUE(chosen) << chosen.error();
    EXPECT_EQ(*chosen, (nlohmann::json{{"language", "de"}, {"desktop", "fr"}, {"chosen", "de"}}));
    EXPECT_EQ(openTitle(), "Datei zum Anonymisieren wählen");
    ASSERT_TRUE(app.SelectOutput("/docs/letter.txt"));
    EXPECT_EQ(shell.dialogs.back().second.title, "Anonymisierte Datei speichern");
    EXPECT_EQ(shell.dialogs.back().second.cancelLabel, "_Abbrechen");

    // A second app on the same root stands for the next start of the program. Its desktop is
    // Italian, so de can come only from what the first app stored.
    FakeShell nextShell;
    nextShell.desktopLanguages = {"it_IT.UTF-8", "it", "C"};
    auto next = app::NewApp(nextShell);
    next.startup(shellContext, root);
    EXPECT_EQ(next.InterfaceLanguage().Language, "de");
    EXPECT_EQ(next.InterfaceLanguage().Desktop, "it");

    // Back to the desktop's: nothing is kept any more.
    ASSERT_TRUE(next.SetInterfaceLanguage(""));
    EXPECT_EQ(next.InterfaceLanguage().Language, "it");
    // Had the reset stored the language then in use, this app would answer with Italian. The
    // answer en shows that neither de nor it stayed in the folder.
    FakeShell thirdShell;
    auto third = app::NewApp(thirdShell);
    third.startup(shellContext, root);
    EXPECT_EQ(third.InterfaceLanguage().Language, "en");
}

TEST_F(ChosenLanguageTest, OnlyTheLanguagesOfferedAreTakenOrRead) {
    start();
    EXPECT_EQ(app.SetInterfaceLanguage("pt").error(), "Choose one of the languages offered.");
    EXPECT_EQ(app.SetInterfaceLanguage("../de").error(), "Choose one of the languages offered.");
    EXPECT_EQ(app.InterfaceLanguage().Language, "en");

    // A setting damaged or written by hand is ignored, not trusted.
    std::filesystem::create_directories(root);
    // Both "de fr" and "deutsch" begin with an offered code, so the check has to cover the whole
    // content, not just its start.
    for (const char* kept : {"xx\n", "de fr\n", "", "deutsch"}) {
        SCOPED_TRACE(kept);
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before chosenLanguage() reads it. Opening truncates, so nothing of the previous case
        // remains.
        std::ofstream(root / "interface-language") << kept;
        EXPECT_EQ(app::chosenLanguage(root), "");
    }
    std::ofstream(root / "interface-language") << "es\n";
    EXPECT_EQ(app::chosenLanguage(root), "es");
}

TEST_F(ChosenLanguageTest, WithoutADataFolderTheChoiceHoldsUntilTheEnd) {
    startWithoutDataFolder();
    auto chosen = app.SetInterfaceLanguage("it");
    ASSERT_TRUE(chosen) << chosen.error();
    EXPECT_EQ(chosen->Language, "it");
    EXPECT_EQ(openTitle(), "Scegli un file da anonimizzare");
    // The choice is held in memory alone: it reaches the dialogs, yet no folder is created to keep
    // it.
    EXPECT_FALSE(std::filesystem::exists(root));
}

TEST_F(ChosenLanguageTest, TheCloseQuestionSpeaksTheLanguageWithItsCount) {
    shell.desktopLanguages = {"es_ES.UTF-8", "es", "C"};
    start();
    fakeEngine();
    // Two unsaved copies are needed for the plural texts: {count} becomes 2 and the save button
    // offers all of them.
    ASSERT_TRUE(app.RedactInSet(document("a.txt").string(), "en", false));
    ASSERT_TRUE(app.RedactInSet(document("b.txt").string(), "en", false));
    auto question = app.closeQuestion();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->question, "¿Descartar las copias anonimizadas?");
    EXPECT_EQ(question->detail, "2 copias anonimizadas no se han guardado. Al cerrar la ventana, se descartan.");
    EXPECT_EQ(question->confirm, "Descartar");
    EXPECT_EQ(question->cancel, "_Cancelar");
    EXPECT_EQ(question->save, "Guardar todas\u2026");
}

TEST_F(ChosenLanguageTest, TheSaveDialogComesBackOnATakenNameInTheLanguage) {
    shell.desktopLanguages = {"fr_FR.UTF-8", "fr", "C"};
    start();
    const auto taken = document("lettre_pii.txt").string();
    // The first answer names an existing file, which makes the app ask again; the empty second
    // answer is a cancel and ends the asking, so SelectOutput() returns an empty path.
    shell.saveAnswers = {taken, std::string()};
    EXPECT_EQ(app.SelectOutput(document("lettre.txt").string()), std::string());
    ASSERT_EQ(shell.dialogs.size(), 2u);
    EXPECT_EQ(shell.dialogs[1].second.title, "\u00AB lettre_pii.txt \u00BB existe d\u00E9j\u00E0. Choisissez un autre nom.");
    EXPECT_EQ(shell.dialogs[1].second.acceptLabel, "_Enregistrer");
}
