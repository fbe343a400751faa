#pragma once

#include <webkit2/webkit2.h>

namespace shell::gtk {

// Test builds only: lets WebKitWebDriver drive the window's one view.
void allowAutomation(WebKitWebContext* context, WebKitWebView* view);

}  // namespace shell::gtk
