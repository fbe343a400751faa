#pragma once

#include <string>
#include <vector>

#include <webkit2/webkit2.h>

namespace shell::gtk {

// The local paths among the URIs of a "text/uri-list" drop; other URIs are left out.
std::vector<std::string> droppedPaths(const gchar* const* uris);

// Takes file drops away from the web view's own handling: a drag offering files is
// accepted as a copy, and its position and paths go to the page runtime's drop handler.
void routeFileDrops(WebKitWebView* view);

}  // namespace shell::gtk
