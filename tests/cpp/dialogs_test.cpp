// What the two file dialogs propose.
#include <gtest/gtest.h>

#include "app/dialogs.hpp"
#include "shell/gtk/dialogs.hpp"

TEST(SaveDialogTest, ProposesTheFolderANameAndAFilterFromTheDocument) {
    struct Case {
        std::string document, folder, name, pattern;
    };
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
        auto dialog = app::saveDialog(c.document);
        EXPECT_EQ(dialog.title, "Save redacted file");
        EXPECT_EQ(dialog.filterName, "Document");
        EXPECT_EQ(dialog.defaultFolder, c.folder);
        EXPECT_EQ(dialog.defaultName, c.name);
        EXPECT_EQ(dialog.patterns, std::vector<std::string>{c.pattern});
    }
}

TEST(SaveDialogTest, OpenDialogOffersTheFiveDocumentKinds) {
    auto dialog = app::documentDialog();
    EXPECT_EQ(dialog.title, "Choose a file to redact");
    EXPECT_EQ(dialog.filterName, "Documents");
    EXPECT_EQ(dialog.patterns, (std::vector<std::string>{"*.docx", "*.md", "*.txt", "*.srt", "*.vtt"}));
    EXPECT_EQ(dialog.defaultFolder, "");
    EXPECT_EQ(dialog.defaultName, "");
}

TEST(SaveDialogTest, PatternsMatchEitherCase) {
    EXPECT_EQ(shell::gtk::caseInsensitivePattern("*.docx"), "*.[dD][oO][cC][xX]");
    EXPECT_EQ(shell::gtk::caseInsensitivePattern("*.mp4"), "*.[mM][pP]4");
    EXPECT_EQ(shell::gtk::caseInsensitivePattern("*"), "*");
}
