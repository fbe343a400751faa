/*
 * Tests how Manager::installUV downloads a release archive, checks its digest and puts the
 * executable at tools/uv, and how Setup passes on its failure. A loopback server plays the code
 * host: a test first calls serve with the answer to give, then builds a manager that points at the
 * server. Besides the result, the tests look at what is left on disk and at the number of
 * requests, which tells whether a download was tried.
 */
#include "engine/manager.hpp"

#include "engine_fixture.hpp"
#include "loopback_server.hpp"
#include "scratch_folder.hpp"
#include "test_archive.hpp"

#include "expected_printer.hpp"

#include <gtest/gtest.h>

#include <atomic>

namespace {

namespace fs = std::filesystem;
using testing_support::buildArchive;
using testing_support::entries;
using testing_support::Member;
using testing_support::permissions;
using testing_support::readFile;
using testing_support::writeFile;

constexpr char releaseName[] = "uv-test-platform.tar.gz";
// The manager has to ask for exactly this release, as httplib answers a path without a route with
// 404.
constexpr char releasePath[] = "/astral-sh/uv/releases/download/0.13.1/uv-test-platform.tar.gz";
const std::string goodArchive = buildArchive({{"uv-test-platform/", Member::Kind::folder, ""},
                                              {"uv-test-platform/uv", Member::Kind::file, "#!uv 0.13.1"}});

// A stand-in code host serving one release file; it counts the requests for it.
class UVInstallTest : public testing::Test {
protected:
    // Registers the one route and starts the server, so a test calls it once. The body is moved
    // into the handler, which can then answer repeated requests.
    void serve(std::string body, int status = 200) {
        server.server().Get(releasePath, [this, body = std::move(body), status](const httplib::Request&,
                                                                              httplib::Response& response) {
            ++requests;
            response.status = status;
            response.set_content(body, "application/gzip");
        });
        server.start();
    }

    // The digest defaults to that of goodArchive; a test that serves another body and needs it
    // accepted has to pass that body's digest. The null argument means that no progress is
    // reported.
    engine::Manager manager(std::string digest = testing_support::sha256Hex(goodArchive)) {
        return engine::Manager(root, nullptr,
                               engine::CodeHost{server.origin(), engine::Artifact{releaseName, std::move(digest)}, false, {}});
    }

    testing_support::ScratchFolder scratch;
    fs::path root = scratch.path() / "ZaraDeroru";
    fs::path tools = root / "tools";
    testing_support::LoopbackServer server;
    // Atomic because the handler counts on a thread of the server while the test reads from its
    // own.
    std::atomic<int> requests{0};
};

TEST_F(UVInstallTest, InstallsTheVerifiedExecutablePrivately) {
    serve(goodArchive);
    ASSERT_EQ(manager().installUV(process::Context()), engine::Outcome<void>());
    EXPECT_EQ(readFile(tools / "uv"), "#!uv 0.13.1");
    EXPECT_EQ(permissions(tools / "uv"), 0700u);
    EXPECT_EQ(permissions(tools), 0700u);
    // Neither the archive nor a transient file may stay beside the executable.
    EXPECT_EQ(entries(tools), std::vector<std::string>{"uv"});
}

struct FailureCase {
    std::string label;
    std::string body;
    int status;
    // True expects the digest of the body served, so that the digest cannot be what fails; false
    // expects a fixed one that does not match.
    bool rightDigest;
    std::string message;
};

// Uses WithParamInterface because UVInstallTest already derives from testing::Test; TestWithParam
// would bring in a second one.
class UVInstallFailureTest : public UVInstallTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(UVInstallFailureTest, LeavesNothingBehind) {
    const FailureCase& c = GetParam();
    serve(c.body, c.status);
    auto subject = manager(c.rightDigest ? testing_support::sha256Hex(c.body) : std::string(64, '0'));
    EXPECT_EQ(subject.installUV(process::Context()), std::unexpected(c.message));
    // The folder itself must be missing, not just empty, so a failure has to come before it is
    // made or else remove it.
    EXPECT_FALSE(fs::exists(tools));
}

// A link named "uv" does not count as the executable, while an empty file of that name is found
// and then refused for its size. Both lie at the top of the archive, unlike in goodArchive. The
// labels become the names of the tests.
INSTANTIATE_TEST_SUITE_P(
    Failures, UVInstallFailureTest,
    testing::Values(
        FailureCase{"NotFound", "missing", 404, true, "Download server returned status 404. Retry setup."},
        FailureCase{"DigestDiffers", goodArchive, 200, false, "Download verification failed. Retry setup."},
        FailureCase{"NoExecutable", buildArchive({{"uv", Member::Kind::symlink, "elsewhere"}}), 200, true,
                    "The setup archive does not contain the expected executable."},
        FailureCase{"EmptyExecutable", buildArchive({{"uv", Member::Kind::file, ""}}), 200, true,
                    "Invalid setup executable size."}),
    [](const auto& info) { return info.param.label; });

TEST_F(UVInstallTest, AnInstalledRegularFileIsKeptWithoutDownloading) {
    serve(goodArchive);
    fs::create_directories(tools);
    writeFile(scratch.path() / "real-uv", "");
    writeFile(tools / "empty", "");
    fs::create_symlink(scratch.path() / "real-uv", tools / "linked");

    // Tries an empty file and then a link to a regular file. Either counts as installed, with no
    // look at its size or contents.
    for (const char* installed : {"empty", "linked"}) {
        // Renaming moves the link and not its target, and the remove below deletes only the link,
        // too.
        fs::rename(tools / installed, tools / "uv");
        EXPECT_EQ(manager().installUV(process::Context()), engine::Outcome<void>()) << installed;
        EXPECT_EQ(readFile(tools / "uv"), "") << installed;
        fs::remove(tools / "uv");
    }
    EXPECT_EQ(requests, 0);
}

TEST_F(UVInstallTest, ADanglingLinkIsReplacedByADownload) {
    serve(goodArchive);
    fs::create_directories(tools);
    fs::create_symlink(scratch.path() / "nowhere", tools / "uv");
    ASSERT_EQ(manager().installUV(process::Context()), engine::Outcome<void>());
    EXPECT_EQ(requests, 1);
    // symlink_status does not follow links, so this fails if the link is still there and the
    // download was written through it.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(tools / "uv")));
    EXPECT_EQ(readFile(tools / "uv"), "#!uv 0.13.1");
}

TEST_F(UVInstallTest, AFailedRenameRemovesTheTransientFile) {
    serve(goodArchive);
    // A folder with a file in it is no installed executable, so the download goes ahead, and the
    // final rename cannot replace it.
    fs::create_directories(tools / "uv");
    writeFile(tools / "uv" / "keep", "x");
    const auto result = manager().installUV(process::Context());
    ASSERT_FALSE(result.has_value());
    EXPECT_FALSE(result.error().empty());
    EXPECT_EQ(entries(tools), std::vector<std::string>{"uv"});
    EXPECT_EQ(readFile(tools / "uv" / "keep"), "x");
}

TEST_F(UVInstallTest, AFileInPlaceOfTheToolsFolderFailsWithTheSystemText) {
    serve(goodArchive);
    fs::create_directories(root);
    writeFile(tools, "");
    // The message is taken from the error code at run time, so the test does not depend on the
    // system's wording.
    EXPECT_EQ(manager().installUV(process::Context()),
              std::unexpected(std::make_error_code(std::errc::not_a_directory).message()));
}

TEST_F(UVInstallTest, UnsupportedPlatformDownloadsNothing) {
    serve(goodArchive);
    // Without an artifact there is no release to ask for, and the count below shows that no
    // request was sent.
    engine::Manager subject(root, nullptr, engine::CodeHost{server.origin(), std::nullopt, false, {}});
    EXPECT_EQ(subject.installUV(process::Context()), std::unexpected("This platform is not supported yet."));
    EXPECT_EQ(requests, 0);
}

TEST_F(UVInstallTest, SetupPrefixesTheAcquisitionFailure) {
    serve("gone", 404);
    std::vector<engine::Progress> stages;
    // Copies each progress report, so the stages can be checked after Setup has returned.
    engine::Manager subject(root, [&](const engine::Progress& p) { stages.push_back(p); },
                            engine::CodeHost{server.origin(), engine::Artifact{releaseName, std::string(64, '0')}, false, {}});
    EXPECT_EQ(subject.Setup(process::Context()),
              std::unexpected("Could not download setup tools: Download server returned status 404. Retry setup."));
    // A single stage shows that Setup stopped at the failed download and did not go on to later
    // steps.
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0].Stage, "Downloading setup tools");
    EXPECT_EQ(stages[0].Percent, 3);
    EXPECT_EQ(permissions(root), 0700u);
    // The root folder is created before the download and stays after the failure, private but
    // empty.
    EXPECT_EQ(entries(root), std::vector<std::string>{});
}

}  // namespace
