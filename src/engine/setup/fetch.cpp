/*
 * Fetches one file over HTTP or HTTPS into memory with a blocking libcurl transfer. fetch checks
 * the address, sets up an easy handle and runs it, while libcurl calls back into receive for body
 * data and checkContext for cancellation. Both callbacks reach one Transfer on fetch's stack. It
 * carries the reason for a refusal back out, because libcurl itself reports just a write error, so
 * fetch reads those fields before the result code.
 */
#include "engine/setup/download.hpp"

#include "engine/setup/byte_throttle.hpp"

#include "process/context.hpp"

#include <curl/curl.h>

#include <memory>

namespace engine {
namespace {

// Bounds the whole transfer, redirects included, not the wait for a single answer.
constexpr long downloadTimeoutSeconds = 600;
constexpr long maximumRedirects = 10;
constexpr char connectionFailure[] = "Check your internet connection and retry setup.";
constexpr std::chrono::milliseconds reportInterval{100};

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Url = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// The references and the raw handle are borrowed from fetch, whose locals and arguments outlive
// the perform call that uses them.
struct Transfer {
    const process::Context& context;
    CURL* easy;
    std::size_t limit;
    const ByteReport& report;
    std::string body;
    ByteThrottle throttle{reportInterval};
    long refusedStatus = 0;  // a final answer other than 200, seen when its body began
    bool oversized = false;
};

// libcurl gives -1 while the length is unknown, which becomes the 0 that ByteReport promises.
std::uint64_t announcedSize(CURL* easy) {
    curl_off_t length = -1;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length > 0 ? static_cast<std::uint64_t>(length) : 0;
}

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200) {
        transfer.refusedStatus = status;
        return CURL_WRITEFUNC_ERROR;
    }
    // Tested before appending, so body never grows past the limit: with a limit of 100 and 90
    // bytes held, 10 more pass and 11 are refused.
    if (transfer.body.size() + length > transfer.limit) {
        transfer.oversized = true;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer.body.append(data, length);
    if (transfer.report && transfer.throttle.pass(ByteThrottle::Clock::now(), transfer.body.size())) {
        transfer.report(transfer.body.size(), announcedSize(transfer.easy));
    }
    return length;
}

// A nonzero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK. It is called during quiet
// spells too, so a stalled download can still be cancelled.
int checkContext(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->context.ended() ? 1 : 0;
}

// A transfer that broke off inside a 200 answer's body reports the library's own
// reason; the time-out and cancellation stay connection failures like any other.
bool bodyFailed(CURL* handle, CURLcode result) {
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    return status == 200 && result != CURLE_OPERATION_TIMEDOUT && result != CURLE_ABORTED_BY_CALLBACK;
}

// Rejects an address that is not a URL before any connection is tried.
std::expected<void, std::string> parseAddress(const std::string& address) {
    Url url(curl_url(), curl_url_cleanup);
    if (!url) {
        return std::unexpected(curl_easy_strerror(CURLE_OUT_OF_MEMORY));
    }
    // With no flags set, libcurl guesses no scheme, so "host/file" fails here.
    if (const CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0); code != CURLUE_OK) {
        return std::unexpected(curl_url_strerror(code));
    }
    return {};
}

}  // namespace

std::expected<std::string, std::string> fetch(const process::Context& context, const std::string& address,
                                              std::size_t limit, const ByteReport& report) {
    if (auto parsed = parseAddress(address); !parsed) {
        return std::unexpected(parsed.error());
    }
    if (context.ended()) {
        return std::unexpected(connectionFailure);
    }
    Easy easy(curl_easy_init(), curl_easy_cleanup);
    if (!easy) {
        return std::unexpected(connectionFailure);
    }
    Transfer transfer{context, easy.get(), limit, report, {}};
    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    // parseAddress accepts other schemes that libcurl knows; these two options confine the first
    // request and its redirects to the web.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, maximumRedirects);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, downloadTimeoutSeconds);
    // Signals would reach other threads of the host; the time-out works without them.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    // libcurl leaves the progress callback off by default; without this line checkContext would
    // not run.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, checkContext);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode result = curl_easy_perform(handle);
    if (transfer.oversized) {
        return std::unexpected(downloadTooLarge);
    }
    // An error answer with an empty body never reaches receive, so its status has to be asked for
    // here.
    long status = transfer.refusedStatus;
    if (status == 0 && result == CURLE_OK) {
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    }
    if (status != 0 && status != 200) {
        return std::unexpected("Download server returned status " + std::to_string(status) + ". Retry setup.");
    }
    if (result != CURLE_OK) {
        return std::unexpected(bodyFailed(handle, result) ? curl_easy_strerror(result) : connectionFailure);
    }
    // The last chunk may have arrived within the report interval, so the final count may still be
    // owed.
    if (report && transfer.throttle.settled(transfer.body.size())) {
        report(transfer.body.size(), announcedSize(handle));
    }
    // A member is not moved implicitly on return; without std::move the whole body would be
    // copied.
    return std::move(transfer.body);
}

}  // namespace engine
