#pragma once

#include <memory>

#include <glib-object.h>
#include <glib.h>

namespace shell::gtk {

// Ownership of GLib values: one alias per kind, released with the matching free.
struct GFreeDeleter {
    void operator()(void* pointer) const { g_free(pointer); }
};
struct GObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};
struct GStrvDeleter {
    void operator()(gchar** strings) const { g_strfreev(strings); }
};
struct GErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};

using GChars = std::unique_ptr<gchar, GFreeDeleter>;
using GStrv = std::unique_ptr<gchar*, GStrvDeleter>;
using GErrorPtr = std::unique_ptr<GError, GErrorDeleter>;
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter>;

}  // namespace shell::gtk
