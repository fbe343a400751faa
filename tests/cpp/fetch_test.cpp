/*
 * Tests engine::fetch against a loopback server whose routes each play one kind of answer: a body,
 * an error status, a chain of redirects, a body of a chosen size or one that breaks off. SetUp
 * registers the routes and then starts the server, and each test gets its own server and context.
 * Where the reason for a failure may be worded by the HTTP client or a parser, the test asks only
 * for some text other than the connection failure.
 */
#include "engine/setup/download.hpp"

#include "loopback_server.hpp"
#include "process/context.hpp"

#include "expected_printer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Expected for too many redirects, a refused connection and an ended context alike.
constexpr char connectionFailure[] = "Check your internet connection and retry setup.";

// Serves `size` zero bytes in chunks, so that the server never holds the whole body.
void serveZeros(httplib::Response& response, std::size_t size) {
    response.set_content_provider(size, "application/octet-stream",
                                  [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      // Static, so that the calls share one block of 65536 bytes.
                                      static const std::array<char, 1 << 16> zeros{};
                                      (void)offset;
                                      // httplib calls again with a higher offset until the full
                                      // size is sent, so one block a call is enough. The minimum
                                      // keeps the last write within the size: of 65537 bytes, the
                                      // second call writes 1.
                                      return sink.write(zeros.data(), std::min(length, zeros.size()));
                                  });
}

class FetchTest : public testing::Test {
protected:
    void SetUp() override {
        auto& routes = server.server();
        routes.Get("/file", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("payload", "application/octet-stream");
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        routes.Get("/empty-error", [](const httplib::Request&, httplib::Response& response) { response.status = 503; });
        routes.Get(R"(/zeros/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            serveZeros(response, std::stoull(request.matches[1]));
        });
        // Reaching /file from /hops/n takes n + 1 redirects: /hops/1 leads to /hops/0, and that to
        // /file.
        routes.Get(R"(/hops/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            const int left = std::stoi(request.matches[1]);
            response.set_redirect(left == 0 ? "/file" : "/hops/" + std::to_string(left - 1));
        });
        routes.Get("/truncated", [](const httplib::Request&, httplib::Response& response) {
            // Announces 100 bytes but sends 10. The second call comes with offset 10 and returns
            // false, which makes the server give up the answer.
            response.set_content_provider(100, "application/octet-stream",
                                          [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              return offset == 0 && sink.write("0123456789", 10);
                                          });
        });
        server.start();
    }

    std::expected<std::string, std::string> get(const std::string& path) { return engine::fetch(context, server.origin() + path); }

    testing_support::LoopbackServer server;
    process::Context context;
};

TEST_F(FetchTest, ReturnsTheBodyOfA200Answer) { EXPECT_EQ(get("/file"), "payload"); }

TEST_F(FetchTest, OtherStatusesAreReportedWithTheirCode) {
    EXPECT_EQ(get("/missing"), std::unexpected("Download server returned status 404. Retry setup."));
    EXPECT_EQ(get("/empty-error"), std::unexpected("Download server returned status 503. Retry setup."));
}

TEST_F(FetchTest, FollowsAtMostTenRedirects) {
    EXPECT_EQ(get("/hops/9"), "payload");  // ten redirects in all
    // This would take eleven redirects, one more than allowed.
    EXPECT_EQ(get("/hops/10"), std::unexpected(connectionFailure));
}

TEST_F(FetchTest, AcceptsExactlyTheSizeLimit) {
    const auto body = get("/zeros/" + std::to_string(engine::downloadLimit));
    ASSERT_TRUE(body.has_value()) << body.error();
    EXPECT_EQ(body->size(), engine::downloadLimit);
    // The limit is inclusive: a body of that size passed above, and a single byte more fails.
    EXPECT_EQ(get("/zeros/" + std::to_string(engine::downloadLimit + 1)),
              std::unexpected("Setup tool download exceeds the size limit."));
}

TEST_F(FetchTest, ABodyThatBreaksOffReportsTheClientsReason) {
    const auto result = get("/truncated");
    ASSERT_FALSE(result.has_value());
    // The text is the client's own, so the test only tells it apart from the connection failure.
    EXPECT_NE(result.error(), connectionFailure);
    EXPECT_FALSE(result.error().empty());
}

TEST_F(FetchTest, RefusedConnectionIsAConnectionFailure) {
    // A bound socket that does not listen: connections to its port are refused, and no
    // other program can take the port while the test runs.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    // Zeroed, so the port is 0 and bind lets the system choose a free one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Reads back the port that bind chose. It is in network byte order, hence the ntohs below.
    ASSERT_EQ(::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string origin = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    EXPECT_EQ(engine::fetch(context, origin + "/file"), std::unexpected(connectionFailure));
    ::close(socket);
}

TEST_F(FetchTest, MalformedAddressReportsTheParsersText) {
    // The bracket of the IPv6 address is never closed, so the address cannot be parsed.
    const auto result = engine::fetch(context, "http://[::1/file");
    ASSERT_FALSE(result.has_value());
    EXPECT_NE(result.error(), connectionFailure);
    EXPECT_FALSE(result.error().empty());
}

TEST_F(FetchTest, EndedContextIsAConnectionFailure) {
    // Cancelled before the request, so the call must fail although the server is running and would
    // answer /file.
    context.cancel();
    EXPECT_EQ(get("/file"), std::unexpected(connectionFailure));
}

}  // namespace
