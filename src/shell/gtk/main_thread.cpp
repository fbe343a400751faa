/*
 * Moves the callable to the heap for a GLib idle source, which runs it once and deletes it when
 * the source goes.
 */
#include "shell/gtk/main_thread.hpp"

#include <glib.h>

namespace shell::gtk {

void onMainThread(std::function<void()> work) {
    using Work = std::function<void()>;
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            (*static_cast<Work*>(data))();
            return G_SOURCE_REMOVE;
        },
        new Work(std::move(work)), [](gpointer data) { delete static_cast<Work*>(data); });
}

}  // namespace shell::gtk
