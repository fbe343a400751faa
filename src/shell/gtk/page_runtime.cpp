#include "shell/gtk/page_runtime.hpp"

#include <memory>
#include <random>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/gtk/gobject.hpp"
#include "shell/gtk/main_thread.hpp"
#include "shell/gtk/scheme.hpp"
#include "shell/resources.hpp"

namespace shell::gtk {

namespace {

constexpr char handlerName[] = "deza";

// A secret that only the runtime holds, in the closure the host injects into the top frame
// of the page served from the executable. The page's own frames and scripts reach the same
// message handler, but not the key, so they get no answer.
std::string newKey() {
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device device;
    std::string key;
    for (int part = 0; part < 4; ++part)
        for (auto bits = device(), shift = 0u; shift < 32; shift += 4) key += digits[(bits >> shift) & 0xf];
    return key;
}

struct Handler {
    ServeCall serve;
    StartTask start;
    std::string key = newKey();
    // Answers are built here, never in the context of the incoming message: that one is
    // WebKit's shared context, which it lets go of after ten idle seconds. A reply holding
    // it through a longer call would then tear down its JavaScript VM, perhaps on the call's
    // own thread. This one is made on the main thread and lives as long as the handler.
    GObjectPtr<JSCContext> answers{jsc_context_new()};
};

// Answers one message. Moved from the call's task to the main thread, where it is released.
struct Reply {
    explicit Reply(WebKitScriptMessageReply* reply) : reply(webkit_script_message_reply_ref(reply)) {}
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    ~Reply() { webkit_script_message_reply_unref(reply); }

    WebKitScriptMessageReply* reply;
};

gboolean onCall(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
    const auto& handler = *static_cast<Handler*>(data);
    GChars text(jsc_value_to_string(message));
    std::string_view request = text ? text.get() : "";
    if (!request.starts_with(handler.key)) {
        webkit_script_message_reply_return_error_message(reply, "Only the window's page may call the App.");
        return TRUE;
    }
    request.remove_prefix(handler.key.size());
    // The handler lives as long as the content manager, past the main loop that runs the
    // answers.
    handler.start([serve = handler.serve, answers = handler.answers.get(),
                   request = std::string(request), pending = std::make_shared<Reply>(reply)]() mutable {
        auto answer = serve(request);
        onMainThread([answers, pending = std::move(pending), answer = std::move(answer)] {
            GObjectPtr<JSCValue> value(jsc_value_new_string(answers, answer.c_str()));
            webkit_script_message_reply_return_value(pending->reply, value.get());
        });
    });
    return TRUE;
}

std::string runtimeSource(const std::vector<std::string>& methods, const std::string& key) {
    std::string_view source;
    for (const auto& entry : resources())
        if (entry.path == "runtime.js") source = entry.content;
    return std::string(source) + "(" + nlohmann::json(methods).dump() + "," + nlohmann::json(key).dump() + ");\n";
}

}  // namespace

void installPageRuntime(WebKitUserContentManager* content, const std::vector<std::string>& methods,
                        ServeCall serve, StartTask start) {
    webkit_user_content_manager_register_script_message_handler_with_reply(content, handlerName, nullptr);
    auto* handler = new Handler{std::move(serve), std::move(start)};
    const std::string source = runtimeSource(methods, handler->key);
    g_signal_connect_data(content, "script-message-with-reply-received::deza", G_CALLBACK(onCall), handler,
                          [](gpointer data, GClosure*) { delete static_cast<Handler*>(data); },
                          static_cast<GConnectFlags>(0));
    // Only the page served from the executable gets the bridge, whatever a document might
    // ever navigate to.
    const std::string pages = std::string(pageAddress) + "*";
    const char* const allowed[] = {pages.c_str(), nullptr};
    auto* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                          WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowed, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
}

void runPageScript(WebKitWebView* view, const std::string& script) {
    webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace shell::gtk
