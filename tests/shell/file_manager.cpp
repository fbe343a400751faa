// Stands in for the desktop's file manager on a session bus: owns org.freedesktop.FileManager1
// and appends one JSON line per ShowItems call to RECORD, holding the URIs, the startup id and
// the pid of the process that called. ANSWER says how it answers: "show" (success), "refuse"
// (an error) or "never". Prints "ready" once it owns the name. The window tests start it on a
// private bus and stop it.
// Usage: file_manager RECORD [show|refuse|never]
#include <cstdio>
#include <fstream>
#include <string>

#include <gio/gio.h>
#include <nlohmann/json.hpp>

namespace {

constexpr char interfaceXml[] = R"(
<node>
  <interface name="org.freedesktop.FileManager1">
    <method name="ShowItems">
      <arg type="as" name="uris" direction="in"/>
      <arg type="s" name="startupId" direction="in"/>
    </method>
  </interface>
</node>)";

struct Settings {
    std::string record;
    std::string answer;
};

guint32 callerPid(GDBusConnection* bus, const gchar* sender) {
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetConnectionUnixProcessID",
        g_variant_new("(s)", sender), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    guint32 pid = 0;
    if (reply) {
        g_variant_get(reply, "(u)", &pid);
        g_variant_unref(reply);
    }
    return pid;
}

void showItems(GDBusConnection* bus, const gchar* sender, const gchar*, const gchar*, const gchar*,
               GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    const auto& settings = *static_cast<const Settings*>(data);
    const gchar** uris = nullptr;
    const gchar* startupId = nullptr;
    g_variant_get(parameters, "(^a&s&s)", &uris, &startupId);
    nlohmann::json line{{"uris", nlohmann::json::array()}, {"startupId", startupId}, {"pid", callerPid(bus, sender)}};
    for (auto** uri = uris; *uri; ++uri) line["uris"].push_back(*uri);
    g_free(uris);
    std::ofstream(settings.record, std::ios::app) << line.dump() << '\n';

    if (settings.answer == "show")
        g_dbus_method_invocation_return_value(invocation, nullptr);
    else if (settings.answer == "refuse")
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed", "refused");
    // "never": the call stays unanswered until the caller gives up.
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: file_manager RECORD [show|refuse|never]\n");
        return 2;
    }
    Settings settings{argv[1], argc > 2 ? argv[2] : "show"};
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(interfaceXml, nullptr);
    const GDBusInterfaceVTable table{showItems, nullptr, nullptr, {}};
    if (!bus || !node ||
        !g_dbus_connection_register_object(bus, "/org/freedesktop/FileManager1", node->interfaces[0], &table,
                                           &settings, nullptr, nullptr))
        return 1;
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_bus_own_name_on_connection(
        bus, "org.freedesktop.FileManager1", G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
        [](GDBusConnection*, const gchar*, gpointer) {
            std::printf("ready\n");
            std::fflush(stdout);
        },
        [](GDBusConnection*, const gchar*, gpointer loop) { g_main_loop_quit(static_cast<GMainLoop*>(loop)); },
        loop, nullptr);
    g_main_loop_run(loop);
    return 1;
}
