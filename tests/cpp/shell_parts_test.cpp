// Platform pieces of the shell that need no display.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine_fixture.hpp"
#include "shell/gtk/drops.hpp"
#include "shell/gtk/scheme.hpp"
#include "shell/gtk/single_instance.hpp"
#include "shell/resources.hpp"

using namespace testing_support;

TEST(ShellPartsTest, ServesPageFilesWithTheirContentTypes) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"index.html", "text/html"},
        {"assets/index-4f2a.js", "text/javascript"},
        {"assets/index-4f2a.css", "text/css"},
        {"files/ibm-plex-sans-latin-400-normal.woff2", "font/woff2"},
        {"files/ibm-plex-sans-latin-400-normal.woff", "font/woff"},
        {"deza.svg", "image/svg+xml"},
        {"archive.bin", "application/octet-stream"},
    };
    for (const auto& [path, type] : cases) EXPECT_EQ(shell::gtk::contentType(path), type) << path;
}

TEST(ShellPartsTest, DropsKeepOnlyLocalFiles) {
    const gchar* uris[] = {"file:///home/me/Report%20final.docx", "https://example.com/x.txt",
                           "file:///tmp/%C3%BCber.md", "not a uri", nullptr};
    EXPECT_EQ(shell::gtk::droppedPaths(uris),
              (std::vector<std::string>{"/home/me/Report final.docx", "/tmp/\xC3\xBC" "ber.md"}));
    EXPECT_EQ(shell::gtk::droppedPaths(nullptr), std::vector<std::string>{});
}

TEST(ShellPartsTest, CarriesTheRuntimeAndA512PixelRgbaIcon) {
    std::string_view icon, runtime;
    for (const auto& entry : shell::resources()) {
        if (entry.path == "deza-redact.png") icon = entry.content;
        if (entry.path == "runtime.js") runtime = entry.content;
    }
    ASSERT_GE(icon.size(), 26u);
    EXPECT_EQ(icon.substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(icon.substr(12, 4), "IHDR");
    auto big = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(icon[at])) << 24) | (std::uint32_t(std::uint8_t(icon[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(icon[at + 2])) << 8) | std::uint8_t(icon[at + 3]);
    };
    EXPECT_EQ(big(16), 512u);
    EXPECT_EQ(big(20), 512u);
    EXPECT_EQ(icon[24], 8);  // bits per channel
    EXPECT_EQ(icon[25], 6);  // colour type: RGB with alpha
    EXPECT_NE(runtime.find("messageHandlers.deza"), std::string_view::npos);
}

class SingleInstanceTest : public testing::Test {
protected:
    ScratchFolder scratch;
    const std::string id = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
};

TEST_F(SingleInstanceTest, TheSecondClaimFindsTheFirstAndHandsOver) {
    auto first = shell::gtk::SingleInstance::claim(scratch.path(), id);
    ASSERT_TRUE(first) << first.error();
    EXPECT_TRUE(first->first());
    EXPECT_GE(first->listeningSocket(), 0);

    auto second = shell::gtk::SingleInstance::claim(scratch.path(), id);
    ASSERT_TRUE(second) << second.error();
    EXPECT_FALSE(second->first());
    EXPECT_LT(second->listeningSocket(), 0);
    EXPECT_EQ(first->acceptHandOver(), "");
    second->handOver({"--flag", "document.txt"});
    auto message = nlohmann::json::parse(first->acceptHandOver());
    EXPECT_EQ(message, (nlohmann::json{{"arguments", {"--flag", "document.txt"}},
                                       {"workingDirectory", std::filesystem::current_path().string()}}));
}

TEST_F(SingleInstanceTest, TheLockFileOutlivesItsHolderAndIsTakenAgain) {
    {
        auto first = shell::gtk::SingleInstance::claim(scratch.path(), id);
        ASSERT_TRUE(first && first->first());
    }
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / (id + ".lock")));
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / (id + ".sock")));
    auto again = shell::gtk::SingleInstance::claim(scratch.path(), id);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->first());
}

TEST_F(SingleInstanceTest, AStaleSocketDoesNotStopTheNextInstance) {
    writeFile(scratch.path() / (id + ".sock"), "left over");
    auto first = shell::gtk::SingleInstance::claim(scratch.path(), id);
    ASSERT_TRUE(first && first->first());
    EXPECT_GE(first->listeningSocket(), 0);
}

TEST_F(SingleInstanceTest, AnUnopenableLockFileIsAnError) {
    auto claim = shell::gtk::SingleInstance::claim(scratch.path() / "missing", id);
    ASSERT_FALSE(claim);
    EXPECT_NE(claim.error().find("missing"), std::string::npos);
}
