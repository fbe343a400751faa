// Platform pieces of the shell that need no display.
#include <gtest/gtest.h>

#include "shell/gtk/drops.hpp"
#include "shell/gtk/scheme.hpp"
#include "shell/resources.hpp"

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
    // A null pointer ends the array. %20 becomes a space and %C3%BC the two UTF-8 bytes of one
    // letter; the web address and the text that is no URI are dropped, the rest keeps its order.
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
    // The last byte read below is at offset 25. An icon that was not among the resources stops
    // here too, with size 0.
    ASSERT_GE(icon.size(), 26u);
    EXPECT_EQ(icon.substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(icon.substr(12, 4), "IHDR");
    // PNG numbers are big-endian: 00 00 02 00 is 2 << 8 = 512. The cast to uint8_t keeps bytes
    // above 127 from being sign-extended.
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
