/*
 * Checks the engine's path helpers against literal strings and expected results: splitting off an
 * extension, comparing extensions, making a path showable, tidying it and choosing the data
 * folder. The tests share no state and can run in any order.
 */
#include "engine/paths.hpp"

#include <gtest/gtest.h>

#include "engine/data_folder.hpp"

using engine::dataFolder;
using engine::equalFold;
using engine::extension;

TEST(PathsTest, ExtensionIsTheLastDotAfterTheLastSlash) {
    EXPECT_EQ(extension("/a/Report.DOCX"), ".DOCX");
    EXPECT_EQ(extension("/a/archive.tar.gz"), ".gz");
    // The dot here belongs to a folder, before the last slash, so the file has no extension.
    EXPECT_EQ(extension("/a.b/README"), "");
    EXPECT_EQ(extension("/a/.txt"), ".txt");
    // A trailing dot gives "." rather than an empty string, which keeps it apart from a name with
    // no dot.
    EXPECT_EQ(extension("/a/notes."), ".");
    EXPECT_EQ(extension("notes"), "");
    EXPECT_EQ(extension("/a/"), "");
}

TEST(PathsTest, ExtensionsCompareUnderSimpleCaseFolding) {
    EXPECT_TRUE(equalFold(".txt", ".TXT"));
    EXPECT_TRUE(equalFold(".DocX", ".docx"));
    EXPECT_TRUE(equalFold("", ""));
    EXPECT_TRUE(equalFold(".\xc3\x89T\xc3\xa9", ".\xc3\xa9t\xc3\x89"));  // .ÉTé / .étÉ
    // Here one byte equals three, so unequal byte lengths cannot rule out a match.
    EXPECT_TRUE(equalFold(".k", ".\xe2\x84\xaa"));                        // Kelvin sign
    EXPECT_TRUE(equalFold(".\xcf\x82", ".\xce\xa3"));                     // final sigma / Sigma
    EXPECT_FALSE(equalFold(".txt", ".md"));
    EXPECT_FALSE(equalFold(".txt", ""));
    EXPECT_FALSE(equalFold(".txt", ".txt "));
    // Bytes that are not UTF-8 match themselves alone; turning both into a replacement mark first
    // would make these two equal.
    EXPECT_FALSE(equalFold(".\xff", ".\xfe"));
    EXPECT_TRUE(equalFold(".\xff", ".\xff"));
}

TEST(PathsTest, AShownPathKeepsItsUtf8AndMarksEachOtherByte) {
    const std::pair<std::string, std::string> shown[] = {
        {"/tmp", "/tmp"},
        {"/home/Zo\xc3\xab/tmp", "/home/Zo\xc3\xab/tmp"},
        {"/home/caf\xe9/tmp", "/home/caf\xef\xbf\xbd/tmp"},
        {"/x\xc3", "/x\xef\xbf\xbd"},
        {"/\xed\xa0\x80", "/\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // an encoded surrogate is no UTF-8
    };
    for (const auto& [path, text] : shown) EXPECT_EQ(engine::shownPath(path), text) << path;
}

TEST(PathsTest, CleanDropsRepeatedSeparatorsDotsAndTrailingSlash) {
    EXPECT_EQ(engine::clean("/a//b/./c/"), "/a/b/c");
    // The root keeps its slash, since dropping it would leave an empty path.
    EXPECT_EQ(engine::clean("/"), "/");
}

TEST(PathsTest, DataFolderPrefersAnAbsoluteXdgConfigHome) {
    EXPECT_EQ(dataFolder("/x/config", "/home/me").value(), "/x/config/ZaraDeroru");
    EXPECT_EQ(dataFolder("relative", "/home/me").value(), "/home/me/.config/ZaraDeroru");
    EXPECT_EQ(dataFolder("", "/home/me/").value(), "/home/me/.config/ZaraDeroru");
    EXPECT_EQ(dataFolder(nullptr, "/home/me").value(), "/home/me/.config/ZaraDeroru");
    // The cast gives the braced list one element type, which a bare nullptr beside string literals
    // would prevent.
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
        auto missing = dataFolder("also-relative", home);
        ASSERT_FALSE(missing);
        EXPECT_EQ(missing.error(), "Could not find your application data folder.");
    }
}
