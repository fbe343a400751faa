/*
 * Forwards file drags over the web view to the page as script calls. Motion only accepts or
 * refuses the drag and reports its position. A drop carries no data by itself: it requests the URI
 * list, and the handler receiving that list turns it into local paths, finishes the drag and
 * passes them on.
 */
#include "shell/gtk/drops.hpp"

#include <nlohmann/json.hpp>

#include "engine/json_bytes.hpp"
#include "shell/gtk/gobject.hpp"
#include "shell/gtk/page_runtime.hpp"

namespace shell::gtk {

namespace {

GdkAtom uriList() { return gdk_atom_intern_static_string("text/uri-list"); }

bool offersFiles(GdkDragContext* drag) {
    for (GList* target = gdk_drag_context_list_targets(drag); target; target = target->next)
        if (GDK_POINTER_TO_ATOM(target->data) == uriList()) return true;
    return false;
}

// Returning TRUE from a handled signal keeps the web view's class handler from running.
gboolean onMotion(GtkWidget* widget, GdkDragContext* drag, gint x, gint y, guint time, gpointer) {
    if (!offersFiles(drag)) {
        // An action of 0 tells the source that nothing can be dropped here.
        gdk_drag_status(drag, static_cast<GdkDragAction>(0), time);
        return TRUE;
    }
    gdk_drag_status(drag, GDK_ACTION_COPY, time);
    runPageScript(WEBKIT_WEB_VIEW(widget), "window.__dezaHost?.dragOver(" + std::to_string(x) + "," +
                                               std::to_string(y) + ")");
    return TRUE;
}

// Asking for the data leaves the drag open until onData finishes it; without files no data will
// come, so it is finished here as failed.
gboolean onDrop(GtkWidget* widget, GdkDragContext* drag, gint, gint, guint time, gpointer) {
    if (offersFiles(drag))
        gtk_drag_get_data(widget, drag, uriList(), time);
    else
        gtk_drag_finish(drag, FALSE, FALSE, time);
    return TRUE;
}

void onData(GtkWidget* widget, GdkDragContext* drag, gint x, gint y, GtkSelectionData* data, guint, guint time,
            gpointer) {
    // This signal has no return value to end the emission with, so it is stopped by name.
    g_signal_stop_emission_by_name(widget, "drag-data-received");
    GStrv uris(gtk_selection_data_get_uris(data));
    auto paths = droppedPaths(uris.get());
    gtk_drag_finish(drag, !paths.empty(), FALSE, time);
    if (paths.empty()) return;
    auto list = engine::dumpBytes(nlohmann::json(paths));
    runPageScript(WEBKIT_WEB_VIEW(widget), "window.__dezaHost?.drop(" + std::to_string(x) + "," +
                                               std::to_string(y) + "," + list + ")");
}

// GTK also emits drag-leave just before drag-drop, so the page sees dragLeave ahead of drop.
void onLeave(GtkWidget* widget, GdkDragContext*, guint, gpointer) {
    g_signal_stop_emission_by_name(widget, "drag-leave");
    runPageScript(WEBKIT_WEB_VIEW(widget), "window.__dezaHost?.dragLeave()");
}

}  // namespace

std::vector<std::string> droppedPaths(const gchar* const* uris) {
    std::vector<std::string> paths;
    for (auto uri = uris; uri && *uri; ++uri) {
        GChars path(g_filename_from_uri(*uri, nullptr, nullptr));
        if (path) paths.emplace_back(path.get());
    }
    return paths;
}

void routeFileDrops(WebKitWebView* view) {
    // The view stays a drop destination (unsetting it would silence these signals too);
    // the handlers run before its own and end each emission.
    g_signal_connect(view, "drag-motion", G_CALLBACK(onMotion), nullptr);
    g_signal_connect(view, "drag-drop", G_CALLBACK(onDrop), nullptr);
    g_signal_connect(view, "drag-data-received", G_CALLBACK(onData), nullptr);
    g_signal_connect(view, "drag-leave", G_CALLBACK(onLeave), nullptr);
}

}  // namespace shell::gtk
