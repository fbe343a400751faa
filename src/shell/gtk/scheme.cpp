#include "shell/gtk/scheme.hpp"

#include <array>
#include <string>
#include <utility>

#include <libsoup/soup.h>

#include "shell/gtk/gobject.hpp"

namespace shell::gtk {

namespace {

using Tree = std::span<const embed::TreeEntry>;

// The page needs nothing beyond its own files: no network, no frames, no plugins. Styles may
// be inline because Mantine writes them into style elements as it renders.
constexpr char contentSecurityPolicy[] =
    "default-src 'self'; style-src 'self' 'unsafe-inline'; connect-src 'none'; frame-src 'none'; "
    "object-src 'none'; base-uri 'none'; form-action 'none'";

const embed::TreeEntry* find(Tree tree, std::string_view path) {
    for (const auto& entry : tree)
        if (!entry.folder && entry.path == path) return &entry;
    return nullptr;
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
    const Tree& tree = *static_cast<Tree*>(data);
    std::string_view path = webkit_uri_scheme_request_get_path(request);
    while (path.starts_with('/')) path.remove_prefix(1);
    const std::string name = path.empty() ? "index.html" : std::string(path);

    const auto* entry = find(tree, name);
    if (!entry) {
        GErrorPtr error(g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "%s was not found", name.c_str()));
        webkit_uri_scheme_request_finish_error(request, error.get());
        return;
    }
    // The tree lives as long as the program, so the stream reads it in place.
    GObjectPtr<GInputStream> stream(
        g_memory_input_stream_new_from_data(entry->content.data(), static_cast<gssize>(entry->content.size()), nullptr));
    GObjectPtr<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(entry->content.size())));
    webkit_uri_scheme_response_set_content_type(response.get(), std::string(contentType(name)).c_str());
    webkit_uri_scheme_response_set_status(response.get(), 200, nullptr);
    auto* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Security-Policy", contentSecurityPolicy);
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

std::string_view contentType(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> types{{
        {".html", "text/html"},
        {".js", "text/javascript"},
        {".css", "text/css"},
        {".woff2", "font/woff2"},
        {".woff", "font/woff"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".json", "application/json"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain"},
    }};
    for (const auto& [extension, type] : types)
        if (path.ends_with(extension)) return type;
    return "application/octet-stream";
}

void registerPageScheme(WebKitWebContext* context, std::span<const embed::TreeEntry> tree) {
    // Secure and CORS-enabled, but not local: a local scheme refuses the page's own
    // crossorigin script and stylesheet tags.
    auto* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, pageScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, pageScheme);
    webkit_web_context_register_uri_scheme(context, pageScheme, serve, new Tree(tree),
                                           [](gpointer data) { delete static_cast<Tree*>(data); });
}

}  // namespace shell::gtk
