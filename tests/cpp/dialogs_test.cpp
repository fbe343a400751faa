// What the two file dialogs propose.
#include <set>

#include <gtest/gtest.h>

#include "app/dialogs.hpp"
#include "shell/gtk/dialogs.hpp"

TEST(SaveDialogTest, ProposesTheFolderANameAndAFilterFromTheDocument) {
    struct Case {
        std::string document, folder, name, pattern;
    };
    // Only the last dot of the file name starts the extension, and dots in folder names do not
    // count: "x.tar.gz" becomes "x.tar_pii.gz" with the pattern "*.gz". A name without a dot gets
    // the pattern "*". For ".hidden" the whole name counts as the extension, which leaves "_pii"
    // in front of it.
    const std::vector<Case> cases{
        {"/Users/me/Report.final.docx", "/Users/me", "Report.final_pii.docx", "*.docx"},
        {"/Users/me/transcript", "/Users/me", "transcript_pii", "*"},
        {"/Users/me/old.files/notes", "/Users/me/old.files", "notes_pii", "*"},
        {"/a.b/c", "/a.b", "c_pii", "*"},
        {"/home/x.tar.gz", "/home", "x.tar_pii.gz", "*.gz"},
        {"/report.md", "/", "report_pii.md", "*.md"},
        {"notes.txt", "", "notes_pii.txt", "*.txt"},
        {"/home/me/.hidden", "/home/me", "_pii.hidden", "*.hidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        // The callback answers whether a path is taken. Saying no to each one keeps numbers out of
        // the proposed names.
        auto dialog = app::saveDialog(c.document, "", [](const std::string&) { return false; }, "en");
        EXPECT_EQ(dialog.title, "Save redacted file");
        EXPECT_EQ(dialog.filterName, "Document");
        EXPECT_EQ(dialog.defaultFolder, c.folder);
        EXPECT_EQ(dialog.defaultName, c.name);
        EXPECT_EQ(dialog.patterns, std::vector<std::string>{c.pattern});
    }
}

TEST(SaveDialogTest, ProposesTheFirstFreeNameInTheFolder) {
    struct Case {
        std::string document, folder;
        std::set<std::string> taken;
        std::string proposed;
    };
    // The number goes between "_pii" and the extension and starts at 2. In the second case
    // "letter_pii.docx" and "letter_pii (2).docx" are both taken, so 3 is proposed.
    const std::vector<Case> cases{
        {"/docs/letter.docx", "", {"/docs/letter_pii.docx"}, "letter_pii (2).docx"},
        {"/docs/letter.docx", "", {"/docs/letter_pii.docx", "/docs/letter_pii (2).docx"}, "letter_pii (3).docx"},
        // A gap is filled: the first free number wins.
        {"/docs/letter.docx", "", {"/docs/letter_pii.docx", "/docs/letter_pii (3).docx"}, "letter_pii (2).docx"},
        // Only the folder the dialog opens in counts.
        {"/docs/letter.docx", "/out", {"/docs/letter_pii.docx"}, "letter_pii.docx"},
        {"/docs/letter.docx", "/out", {"/out/letter_pii.docx"}, "letter_pii (2).docx"},
        {"/notes", "", {"/notes_pii"}, "notes_pii (2)"},
        {"/docs/x.tar.gz", "", {"/docs/x.tar_pii.gz"}, "x.tar_pii (2).gz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document + " in '" + c.folder + "'");
        // The callback is asked about full paths, the folder joined with the candidate name. For
        // "/notes" that is "/notes_pii", with a single slash.
        auto dialog = app::saveDialog(c.document, c.folder, [&](const std::string& path) { return c.taken.contains(path); }, "en");
        // An empty folder means the one that holds the document; a given folder replaces it both
        // in the dialog and in the search for a free name.
        EXPECT_EQ(dialog.defaultFolder, c.folder.empty() ? std::filesystem::path(c.document).parent_path().string() : c.folder);
        EXPECT_EQ(dialog.defaultName, c.proposed);
    }
}

TEST(SaveDialogTest, ProposesTheEnginesNameWhenItIsAPlainNameWithTheDocumentsExtension) {
    struct Case {
        std::string document, proposed;
        std::set<std::string> taken;
        std::string name;
    };
    // The engine's name counts only without a folder part and with the document's extension,
    // compared case for case: ".DOCX" does not match ".docx". The names ".." and one with a NUL in
    // it fail as well. A name that passes still gets a number when it is taken, as in the second
    // case.
    const std::vector<Case> cases{
        {"/docs/CV_Aisha_Rahman.docx", "CV_PERSON_1_pii.docx", {}, "CV_PERSON_1_pii.docx"},
        {"/docs/CV_Aisha_Rahman.docx", "CV_PERSON_1_pii.docx", {"/docs/CV_PERSON_1_pii.docx"},
         "CV_PERSON_1_pii (2).docx"},
        {"/docs/notes", "PERSON_1_pii", {}, "PERSON_1_pii"},
        // Anything else is no name for a file beside the document: the document's own is used.
        {"/docs/CV_Aisha_Rahman.docx", "", {}, "CV_Aisha_Rahman_pii.docx"},
        {"/docs/CV_Aisha_Rahman.docx", "../CV_PERSON_1_pii.docx", {}, "CV_Aisha_Rahman_pii.docx"},
        {"/docs/CV_Aisha_Rahman.docx", "CV_PERSON_1_pii.txt", {}, "CV_Aisha_Rahman_pii.docx"},
        {"/docs/CV_Aisha_Rahman.docx", "CV_PERSON_1_pii.DOCX", {}, "CV_Aisha_Rahman_pii.docx"},
        {"/docs/notes", "..", {}, "notes_pii"},
        {"/docs/notes", std::string("a\0b", 3), {}, "notes_pii"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document + " as '" + c.proposed + "'");
        auto dialog = app::saveDialog(c.document, "", [&](const std::string& path) { return c.taken.contains(path); },
                                      "en", c.proposed);
        EXPECT_EQ(dialog.defaultName, c.name);
    }
}

TEST(SaveDialogTest, AFolderWhereEveryNameIsTakenStillGetsADialog) {
    // Each name is reported as taken, so the search needs an end of its own. It stops at 9999 and
    // proposes that name although it is taken too.
    auto dialog = app::saveDialog("/docs/a.txt", "", [](const std::string&) { return true; }, "en");
    EXPECT_EQ(dialog.defaultName, "a_pii (9999).txt");
}

TEST(SaveDialogTest, OpenDialogOffersTheFiveDocumentKindsFromTheGivenFolder) {
    // An empty folder is passed on as it is, and no name is proposed, since an existing file is to
    // be chosen.
    for (std::string folder : {"", "/home/me/Letters"}) {
        auto dialog = app::documentDialog(folder, "en");
        EXPECT_EQ(dialog.title, "Choose a file to redact");
        EXPECT_EQ(dialog.filterName, "Documents");
        EXPECT_EQ(dialog.patterns, (std::vector<std::string>{"*.docx", "*.pdf", "*.md", "*.txt", "*.srt", "*.vtt"}));
        EXPECT_EQ(dialog.defaultFolder, folder);
        EXPECT_EQ(dialog.defaultName, "");
    }
}

// Each letter becomes a bracket pair of its lower and upper case. Anything else, such as the star,
// the dot or the digit in "*.mp4", stays as it is.
TEST(SaveDialogTest, PatternsMatchEitherCase) {
    EXPECT_EQ(shell::gtk::caseInsensitivePattern("*.docx"), "*.[dD][oO][cC][xX]");
    EXPECT_EQ(shell::gtk::caseInsensitivePattern("*.mp4"), "*.[mM][pP]4");
    EXPECT_EQ(shell::gtk::caseInsensitivePattern("*"), "*");
}
