#include "shell/gtk/close_question.hpp"

#include <memory>
#include <string>

namespace shell::gtk {

namespace {

constexpr gint saveResponse = 1;

struct Answer {
    GtkWindow* window;
    std::function<void()> save;
};

}  // namespace

void askBeforeClosing(GtkWindow* window, const app::CloseQuestion& question, std::function<void()> save) {
    auto* dialog = gtk_message_dialog_new(window, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                          GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s", question.question.c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", question.detail.c_str());
    // The title names the dialog for assistive technologies and the window list.
    gtk_window_set_title(GTK_WINDOW(dialog), question.question.c_str());
    gtk_dialog_add_button(GTK_DIALOG(dialog), "_Cancel", GTK_RESPONSE_CANCEL);
    // The first letter of the agreeing button is its access key, as Alt+C is Cancel's.
    auto* confirm = gtk_dialog_add_button(GTK_DIALOG(dialog), ("_" + question.confirm).c_str(), GTK_RESPONSE_ACCEPT);
    gtk_style_context_add_class(gtk_widget_get_style_context(confirm), GTK_STYLE_CLASS_DESTRUCTIVE_ACTION);
    if (!question.save.empty()) {
        auto* saving = gtk_dialog_add_button(GTK_DIALOG(dialog), ("_" + question.save).c_str(), saveResponse);
        gtk_style_context_add_class(gtk_widget_get_style_context(saving), GTK_STYLE_CLASS_SUGGESTED_ACTION);
    }
    // A stray Enter must not lose the user's work.
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    g_signal_connect_data(
        dialog, "response", G_CALLBACK(+[](GtkDialog* dialog, gint response, gpointer data) {
            auto& answer = *static_cast<Answer*>(data);
            // The answer goes with the dialog, so it is read before the dialog is destroyed.
            auto save = answer.save;
            auto* window = answer.window;
            gtk_widget_destroy(GTK_WIDGET(dialog));
            if (response == GTK_RESPONSE_ACCEPT) gtk_widget_destroy(GTK_WIDGET(window));
            if (response == saveResponse && save) save();
        }),
        new Answer{window, std::move(save)}, +[](gpointer data, GClosure*) { delete static_cast<Answer*>(data); },
        GConnectFlags(0));
    gtk_widget_show(dialog);
}

}  // namespace shell::gtk
