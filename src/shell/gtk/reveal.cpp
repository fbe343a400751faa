/*
 * Shows a file through the desktop: first a blocking D-Bus call to the file manager, then, if that
 * fails, the default handler for the parent folder. Both routes name their target by the
 * percent-encoded URI built here, and failures come back as plain false, without a reason.
 */
#include "shell/gtk/reveal.hpp"

#include <algorithm>
#include <chrono>
#include <climits>

#include <gio/gio.h>

#include "shell/gtk/gobject.hpp"

namespace shell::gtk {

namespace {

// The bus call's own limit: what is left before the context's deadline, else the bus's default.
int timeoutMilliseconds(const process::Context& context) {
    auto deadline = context.deadline();
    if (!deadline) return -1;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - process::Context::Clock::now()).count();
    // Rounding up and the floor of 1 keep a passed deadline from turning into -1, which means the
    // default limit: 0.2 ms left gives 1, and so does -5 ms.
    return static_cast<int>(std::clamp<long long>(left, 1, INT_MAX));
}

bool askFileManager(const std::filesystem::path& file, const process::Context& context) {
    GObjectPtr<GCancellable> cancellable(g_cancellable_new());
    // The callback holds a bare pointer, so the cancellable is declared first and destroyed after
    // `stop`.
    auto stop = context.onEnd([cancellable = cancellable.get()] { g_cancellable_cancel(cancellable); });
    GObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, cancellable.get(), nullptr));
    if (!bus) return false;
    const auto uri = fileUri(file);
    const gchar* uris[] = {uri.c_str(), nullptr};
    GVariant* reply = g_dbus_connection_call_sync(
        bus.get(), "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
        "ShowItems", g_variant_new("(^ass)", uris, ""), G_VARIANT_TYPE_UNIT, G_DBUS_CALL_FLAGS_NONE,
        timeoutMilliseconds(context), cancellable.get(), nullptr);
    if (!reply) return false;
    g_variant_unref(reply);
    return true;
}

}  // namespace

bool openWithDefault(const std::filesystem::path& file) {
    return g_app_info_launch_default_for_uri(fileUri(file).c_str(), nullptr, nullptr);
}

std::string fileUri(const std::filesystem::path& file) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string uri = "file://";
    // Unsigned, so bytes above 0x7F shift to a valid digit index: 0xC3 becomes "%C3", a space
    // "%20".
    for (unsigned char c : file.string()) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += digits[c >> 4];
            uri += digits[c & 0xF];
        }
    }
    return uri;
}

bool showInFileManager(const std::filesystem::path& file, const process::Context& context) {
    if (askFileManager(file, context)) return true;
    return !context.ended() && openWithDefault(file.parent_path());
}

}  // namespace shell::gtk
