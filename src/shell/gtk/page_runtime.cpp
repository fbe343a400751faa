#include "shell/gtk/page_runtime.hpp"

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/gtk/gobject.hpp"
#include "shell/gtk/main_thread.hpp"
#include "shell/gtk/scheme.hpp"
#include "shell/resources.hpp"

namespace shell::gtk {

namespace {

constexpr char handlerName[] = "deza";

struct Handler {
    ServeCall serve;
    StartTask start;
};

// Keeps the reply and the script context alive until the answer has been given.
struct Reply {
    WebKitScriptMessageReply* reply;
    JSCContext* script;
    Reply(WebKitScriptMessageReply* reply, JSCContext* script)
        : reply(webkit_script_message_reply_ref(reply)), script(JSC_CONTEXT(g_object_ref(script))) {}
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    ~Reply() {
        webkit_script_message_reply_unref(reply);
        g_object_unref(script);
    }
};

gboolean onCall(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
    const auto& handler = *static_cast<Handler*>(data);
    GChars text(jsc_value_to_string(message));
    auto pending = std::make_shared<Reply>(reply, jsc_value_get_context(message));
    handler.start([serve = handler.serve, request = std::string(text ? text.get() : ""), pending] {
        auto answer = serve(request);
        onMainThread([pending, answer = std::move(answer)] {
            GObjectPtr<JSCValue> value(jsc_value_new_string(pending->script, answer.c_str()));
            webkit_script_message_reply_return_value(pending->reply, value.get());
        });
    });
    return TRUE;
}

std::string runtimeSource(const std::vector<std::string>& methods) {
    std::string_view source;
    for (const auto& entry : resources())
        if (entry.path == "runtime.js") source = entry.content;
    return std::string(source) + "(" + nlohmann::json(methods).dump() + ");\n";
}

}  // namespace

void installPageRuntime(WebKitUserContentManager* content, const std::vector<std::string>& methods,
                        ServeCall serve, StartTask start) {
    webkit_user_content_manager_register_script_message_handler_with_reply(content, handlerName, nullptr);
    g_signal_connect_data(content, "script-message-with-reply-received::deza", G_CALLBACK(onCall),
                          new Handler{std::move(serve), std::move(start)},
                          [](gpointer data, GClosure*) { delete static_cast<Handler*>(data); },
                          static_cast<GConnectFlags>(0));
    // Only the page served from the executable gets the bridge, whatever a document might
    // ever navigate to.
    const std::string pages = std::string(pageAddress) + "*";
    const char* const allowed[] = {pages.c_str(), nullptr};
    auto* script = webkit_user_script_new(runtimeSource(methods).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                          WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowed, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
}

void runPageScript(WebKitWebView* view, const std::string& script) {
    webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace shell::gtk
