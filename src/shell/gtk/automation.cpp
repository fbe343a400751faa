/*
 * Lets a WebKit automation session drive a view that already exists: the context is opened to
 * automation, and each session that starts gets the program's name and a handler that answers its
 * request for a view with the existing one.
 */
#include "shell/gtk/automation.hpp"

namespace shell::gtk {

namespace {

WebKitWebView* existingView(WebKitAutomationSession*, gpointer view) { return WEBKIT_WEB_VIEW(view); }

void onAutomationStarted(WebKitWebContext*, WebKitAutomationSession* session, gpointer view) {
    auto* info = webkit_application_info_new();
    webkit_application_info_set_name(info, g_get_prgname());
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(existingView), view);
}

}  // namespace

void allowAutomation(WebKitWebContext* context, WebKitWebView* view) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(onAutomationStarted), view);
}

}  // namespace shell::gtk
