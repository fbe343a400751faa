#include "shell/gtk/close_question.hpp"

#include <string>

namespace shell::gtk {

void askBeforeClosing(GtkWindow* window, const app::CloseQuestion& question) {
    auto* dialog = gtk_message_dialog_new(window, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                          GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s", question.question.c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", question.detail.c_str());
    // The title names the dialog for assistive technologies and the window list.
    gtk_window_set_title(GTK_WINDOW(dialog), question.question.c_str());
    gtk_dialog_add_button(GTK_DIALOG(dialog), question.cancel.c_str(), GTK_RESPONSE_CANCEL);
    // The first letter of the agreeing button is its access key; the labels differ in it.
    auto* confirm = gtk_dialog_add_button(GTK_DIALOG(dialog), ("_" + question.confirm).c_str(), GTK_RESPONSE_ACCEPT);
    gtk_style_context_add_class(gtk_widget_get_style_context(confirm), GTK_STYLE_CLASS_DESTRUCTIVE_ACTION);
    // A stray Enter must not lose the user's work.
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* dialog, gint response, gpointer data) {
                         gtk_widget_destroy(GTK_WIDGET(dialog));
                         if (response == GTK_RESPONSE_ACCEPT) gtk_widget_destroy(GTK_WIDGET(data));
                     }),
                     window);
    gtk_widget_show(dialog);
}

}  // namespace shell::gtk
