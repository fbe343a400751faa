#pragma once

#include <functional>
#include <string>
#include <vector>

#include <webkit2/webkit2.h>

namespace shell::gtk {

// Serves one call: the page's JSON message ({"method": …, "args": […]}) in, the JSON
// answer text out ({"value": …} or {"error": "…"}). Runs on a task of its own.
using ServeCall = std::function<std::string(const std::string& message)>;
// Starts `work` on a task of its own.
using StartTask = std::function<void(std::function<void()> work)>;

// Injects the page runtime (window.deza) at document start in the top frame of the page
// served from the executable, and answers its calls: each is served through `start`, and its
// answer goes back on the main thread. Messages from anything else are refused.
void installPageRuntime(WebKitUserContentManager* content, const std::vector<std::string>& methods,
                        ServeCall serve, StartTask start);

// Evaluates `script` in the page, on the main thread, without waiting for a result.
void runPageScript(WebKitWebView* view, const std::string& script);

}  // namespace shell::gtk
