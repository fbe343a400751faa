/*
 * Checks how the setup step finds one executable in a downloaded archive and how it compares a
 * checksum. Archives are built in memory, and most member lists run both as zip and as
 * gzip-compressed tar, since the answer must not depend on the format. The result is either the
 * member's bytes or an error text. Three kinds of error are kept apart: no such member, a member
 * of unacceptable size, and an archive that cannot be read.
 */
#include "engine/setup/download.hpp"

#include "test_archive.hpp"

#include "expected_printer.hpp"

#include <gtest/gtest.h>

#include <expected>

namespace {

using testing_support::buildArchive;
using testing_support::Member;
using Kind = Member::Kind;

constexpr char missing[] = "The setup archive does not contain the expected executable.";
constexpr char invalidSize[] = "Invalid setup executable size.";

struct UnpackCase {
    std::string label;
    std::vector<Member> members;
    std::expected<std::string, std::string> expected;
};

// GoogleTest finds this by argument lookup and prints the label instead of the raw bytes of the
// case.
void PrintTo(const UnpackCase& c, std::ostream* out) { *out << c.label; }

// The last part of the path must be the name exactly: "a/uv" counts, "uvx" and "uv.sig" do not.
// Folders and links named "uv" are passed over, but an empty file is not: it ends the search with
// the size error even when a good one follows.
const std::vector<UnpackCase> unpackCases{
    {"AtTop", {{"uv", Kind::file, "tool"}}, "tool"},
    {"UnderReleaseFolder",
     {{"uv-x86_64-apple-darwin/", Kind::folder, ""},
      {"uv-x86_64-apple-darwin/uvx", Kind::file, "other"},
      {"uv-x86_64-apple-darwin/uv", Kind::file, "tool"}},
     "tool"},
    {"FirstOfTwoWins", {{"a/uv", Kind::file, "first"}, {"b/uv", Kind::file, "second"}}, "first"},
    {"OnlyAFolder", {{"uv/", Kind::folder, ""}, {"uv/readme", Kind::file, "text"}}, std::unexpected(missing)},
    {"OnlyASymbolicLink", {{"uvx", Kind::file, "tool"}, {"uv", Kind::symlink, "uvx"}}, std::unexpected(missing)},
    {"NameIsOnlyAPrefix", {{"uv.sig", Kind::file, "x"}, {"uv/", Kind::folder, ""}}, std::unexpected(missing)},
    {"Empty", {{"uv", Kind::file, ""}}, std::unexpected(invalidSize)},
    {"EmptyBeforeAGoodOne", {{"a/uv", Kind::file, ""}, {"b/uv", Kind::file, "tool"}}, std::unexpected(invalidSize)},
};

class UnpackTest : public testing::TestWithParam<std::tuple<UnpackCase, bool>> {};

TEST_P(UnpackTest, TakesTheFirstRegularMemberNamedUv) {
    const auto& [c, zip] = GetParam();
    EXPECT_EQ(engine::executable(buildArchive(c.members, zip), zip, "uv"), c.expected);
}

// Eight cases in two formats give sixteen tests, named like "AtTopZip". GoogleTest allows only
// letters, digits and underscores there, which binds the labels too.
INSTANTIATE_TEST_SUITE_P(Archives, UnpackTest, testing::Combine(testing::ValuesIn(unpackCases), testing::Bool()),
                         [](const auto& info) {
                             return std::get<0>(info.param).label + (std::get<1>(info.param) ? "Zip" : "TarGz");
                         });

TEST(UnpackTest, HardLinkInTarIsNotTheExecutable) {
    const std::string bytes = buildArchive({{"bin/tool", Kind::file, "tool"}, {"uv", Kind::hardlink, "bin/tool"}});
    // The link is passed over like a folder, so the error is the missing member and not a size of
    // zero.
    EXPECT_EQ(engine::executable(bytes, false, "uv"), std::unexpected(missing));
}

TEST(UnpackTest, MemberBeyondTheSizeLimitIsRefused) {
    // The limit itself is still accepted; one byte more is refused.
    const std::string limit(engine::downloadLimit, '\0');
    EXPECT_EQ(engine::executable(buildArchive({{"uv", Kind::file, limit}}), false, "uv")->size(), limit.size());
    EXPECT_EQ(engine::executable(buildArchive({{"uv", Kind::file, limit + 'x'}}), false, "uv"),
              std::unexpected(invalidSize));
}

TEST(UnpackTest, UnreadableArchivesReportTheReadersText) {
    const std::string zipBytes = buildArchive({{"uv", Kind::file, "tool"}}, true);
    const std::string plainTar = testing_support::buildTar({{"uv", Kind::file, "tool"}});
    // The second member's header no longer matches its checksum; a good "uv" follows it.
    std::string damaged = testing_support::buildTar(
        {{"a", Kind::file, "x"}, {"b", Kind::file, "y"}, {"uv", Kind::file, "tool"}});
    // Member "a" takes a 512-byte header and one 512-byte block of content, so offset 1024 is the
    // first letter of the name "b". Changing it to 'c' raises the header's byte sum by one.
    damaged[1024] = 'c';
    // Besides plain garbage, a zip read as a tar and a tar that was never compressed must fail:
    // the flag decides how the bytes are read.
    for (const auto& [bytes, zip] : {std::pair{std::string("not an archive"), false},
                                     std::pair{std::string("not an archive"), true},
                                     std::pair{zipBytes, false},
                                     std::pair{plainTar, false},
                                     std::pair{testing_support::gzip(damaged), false}}) {
        const auto result = engine::executable(bytes, zip, "uv");
        ASSERT_FALSE(result.has_value());
        EXPECT_FALSE(result.error().empty());
        // An unreadable archive must not pass for one that merely lacks the file.
        EXPECT_NE(result.error(), missing);
    }
}

TEST(VerifiedTest, ComparesLowercaseHexExactly) {
    // The SHA-256 of the three bytes "abc".
    const std::string abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    EXPECT_TRUE(engine::verified("abc", abc));
    EXPECT_FALSE(engine::verified("abd", abc));
    std::string upper = abc;
    // toupper is undefined for negative values, hence the cast to unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_FALSE(engine::verified("abc", upper));
    // Nothing is trimmed, so a digest read from a file must lose its newline before it gets here.
    EXPECT_FALSE(engine::verified("abc", abc + "\n"));
    EXPECT_FALSE(engine::verified("abc", ""));
}

}  // namespace
