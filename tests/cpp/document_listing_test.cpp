// Which documents a drop or a choice of several paths makes a set of.
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/document_listing.hpp"
#include "scratch_folder.hpp"

using namespace testing_support;

namespace {

// top lies one level below the scratch folder, so a test can also place a file outside the folder
// it lists. It is built from scratch and therefore has to be declared after it.
class DocumentListingTest : public testing::Test {
protected:
    ScratchFolder scratch;
    std::filesystem::path top = scratch.path() / "letters";

    // Creates the file with some content, since an empty one would be skipped, and makes missing
    // parent folders, top included. at() only builds the path and creates nothing.
    std::string file(const std::string& name) {
        auto path = top / name;
        std::filesystem::create_directories(path.parent_path());
        writeFile(path, "text\n");
        return path.string();
    }
    std::string at(const std::string& name) const { return (top / name).string(); }
};

TEST_F(DocumentListingTest, AFolderGivesItsDocumentsInOrderAndSkipsTheRestWithTheReason) {
    file("b.txt");
    file("a/Notes.MD");
    file("a/z.docx");
    file("minutes.srt");
    file("report.PDF");
    file("photo.jpg");
    file(".hidden.txt");
    file(".git/HEAD.txt");
    file("a/.cache/c.vtt");
    std::filesystem::create_directories(top / "empty");
    // A link to a folder is not entered: a link back up would make the walk endless.
    std::filesystem::create_directory_symlink(top, top / "loop");
    // Points to a document that is listed in its own right, so following the link would offer the
    // same content twice.
    std::filesystem::create_symlink(top / "b.txt", top / "linked.txt");

    // Extensions match in either case, and the order is that of the paths: "a/Notes.MD" comes
    // before "a/z.docx" because capitals sort first. The empty folder appears in neither list.
    auto listing = app::listDocuments({top.string()});
    EXPECT_EQ(listing.Documents, (std::vector{at("a/Notes.MD"), at("a/z.docx"), at("b.txt"), at("minutes.srt"),
                                       at("report.PDF")}));
    nlohmann::json skipped = listing;
    // Each path is spliced between two raw strings. A hidden folder is reported once for all it
    // holds, so ".git/HEAD.txt" gets no entry. The dot sorts before letters, which puts ".git"
    // ahead of "a/.cache".
    EXPECT_EQ(skipped["skipped"], nlohmann::json::parse(R"([
        {"path": ")" + at(".git") + R"(", "reason": "Hidden folders are not opened."},
        {"path": ")" + at(".hidden.txt") + R"(", "reason": "Hidden files are left out."},
        {"path": ")" + at("a/.cache") + R"(", "reason": "Hidden folders are not opened."},
        {"path": ")" + at("linked.txt") + R"(", "reason": "Linked files are not supported."},
        {"path": ")" + at("loop") + R"(", "reason": "Linked folders are not opened."},
        {"path": ")" + at("photo.jpg") + R"(", "reason": "Not a DOCX, PDF, Markdown, TXT, SRT, or VTT document."}])"));
}

TEST_F(DocumentListingTest, EmptyDocumentsAreSkippedWhetherFoundOrGiven) {
    file("full.txt");
    writeFile(top / "empty.md", "");
    std::filesystem::create_directories(top / "sub");
    writeFile(top / "sub/empty.srt", "");
    // Lies outside top, so the walk cannot find it and it is reached only as a path given by
    // itself. Its entry comes last because the paths are taken in the order given.
    auto given = scratch.path() / "given.txt";
    writeFile(given, "");
    auto listing = app::listDocuments({top.string(), given.string()});
    EXPECT_EQ(listing.Documents, std::vector{at("full.txt")});
    nlohmann::json skipped = listing;
    EXPECT_EQ(skipped["skipped"], nlohmann::json::parse(R"([
        {"path": ")" + at("empty.md") + R"(", "reason": "This document is empty."},
        {"path": ")" + at("sub/empty.srt") + R"(", "reason": "This document is empty."},
        {"path": ")" + given.string() + R"(", "reason": "This document is empty."}])"));
}

TEST_F(DocumentListingTest, DocumentsFoundInSubFoldersKeepTheirPlaceBelowTheFolderGiven) {
    auto alone = file("2024/alone.txt");
    file("notes.txt");
    file("2024/notes.txt");
    file("2024/March/notes.md");
    // alone.txt is named twice, through its folder and by itself. The walk comes first, so it
    // keeps its place "2024". Folders holds the path below the folder given, and "notes.txt",
    // which lies directly in it, has no entry.
    auto listing = app::listDocuments({top.string(), alone});
    EXPECT_EQ(listing.Folders, (std::map<std::string, std::string>{{at("2024/March/notes.md"), "2024/March"},
                                                                   {at("2024/alone.txt"), "2024"},
                                                                   {at("2024/notes.txt"), "2024"}}));
    // A document given on its own sits at the top, wherever it is.
    EXPECT_EQ(app::listDocuments({alone}).Folders, (std::map<std::string, std::string>{}));
}

TEST_F(DocumentListingTest, GivenPathsKeepTheirOrderEachDocumentOnce) {
    auto one = file("one.vtt");
    auto two = file("sub/two.txt");
    std::filesystem::create_symlink(one, top / "linked.vtt");
    // one.vtt comes back with a doubled slash and two.txt was already found through "sub"; each is
    // listed once and the repeat is not reported. linked.vtt leads to a listed document but is
    // reported as a link, not dropped as a repeat.
    auto listing = app::listDocuments({one, at("missing.txt"), file("table.xlsx"), top.string() + "/sub",
                                       top.string() + "//one.vtt", two, at("linked.vtt"), ""});
    EXPECT_EQ(listing.Documents, (std::vector{one, two}));
    nlohmann::json skipped = listing;
    EXPECT_EQ(skipped["skipped"], nlohmann::json::parse(R"([
        {"path": ")" + at("missing.txt") + R"(", "reason": "This file could not be found."},
        {"path": ")" + at("table.xlsx") + R"(", "reason": "Not a DOCX, PDF, Markdown, TXT, SRT, or VTT document."},
        {"path": ")" + at("linked.vtt") + R"(", "reason": "Linked files are not supported."},
        {"path": "", "reason": "This file could not be found."}])"));
}

TEST_F(DocumentListingTest, ASetStopsAtItsLimitAndSaysSo) {
    for (const char* name : {"1.txt", "2.txt", "3.txt", "4.txt"}) file(name);
    // file() runs before the listing starts, so top already holds five documents and "5.md" is
    // also given by itself.
    auto listing = app::listDocuments({top.string(), file("5.md")}, 3);
    EXPECT_EQ(listing.Documents, (std::vector{at("1.txt"), at("2.txt"), at("3.txt")}));
    // All that lies beyond the limit shares one entry, instead of one for each document left out.
    ASSERT_EQ(listing.Skipped.size(), 1u);
    EXPECT_EQ(listing.Skipped[0].Reason, "Only the first 3 documents of a set are taken.");
}

}  // namespace
