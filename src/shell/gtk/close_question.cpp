#include "shell/gtk/close_question.hpp"

#include <string>
#include <utility>

namespace shell::gtk {

namespace {

constexpr gint saveResponse = 1;
// How often an open question looks whether its reason still holds.
constexpr guint recheckMilliseconds = 250;

// An open question and what it needs to answer, or to be asked anew; owned by its dialog.
struct Asking {
    GtkWindow* window;
    GtkWidget* dialog;
    app::CloseQuestion question;
    std::function<void()> save;
    CurrentQuestion current;
    guint timer = 0;
};

bool same(const app::CloseQuestion& a, const app::CloseQuestion& b) {
    return a.question == b.question && a.detail == b.detail && a.confirm == b.confirm && a.save == b.save;
}

// A redaction that ends under "Stop the redaction?" leaves a copy that Stop would quietly
// drop, and a copy saved meanwhile leaves nothing to lose: the question follows its reason,
// and goes when there is none left.
gboolean recheck(gpointer data) {
    auto& asking = *static_cast<Asking*>(data);
    auto now = asking.current();
    if (now && same(*now, asking.question)) return G_SOURCE_CONTINUE;
    asking.timer = 0;
    auto* window = asking.window;
    auto save = asking.save;
    auto current = asking.current;
    gtk_widget_destroy(asking.dialog);  // frees `asking`
    if (now) askBeforeClosing(window, *now, std::move(save), std::move(current));
    return G_SOURCE_REMOVE;
}

void respond(GtkDialog* dialog, gint response, gpointer data) {
    auto& asking = *static_cast<Asking*>(data);
    // The answer goes with the dialog, so it is read before the dialog is destroyed.
    auto save = asking.save;
    auto* window = asking.window;
    gtk_widget_destroy(GTK_WIDGET(dialog));
    if (response == GTK_RESPONSE_ACCEPT) gtk_widget_destroy(GTK_WIDGET(window));
    if (response == saveResponse && save) save();
}

}  // namespace

void askBeforeClosing(GtkWindow* window, const app::CloseQuestion& question, std::function<void()> save,
                      CurrentQuestion current) {
    auto* dialog = gtk_message_dialog_new(window, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                          GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s", question.question.c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", question.detail.c_str());
    // The title names the dialog for assistive technologies and the window list.
    gtk_window_set_title(GTK_WINDOW(dialog), question.question.c_str());
    gtk_dialog_add_button(GTK_DIALOG(dialog), question.cancel.c_str(), GTK_RESPONSE_CANCEL);
    // The first letter of the agreeing button is its access key; the labels differ in it.
    auto* confirm = gtk_dialog_add_button(GTK_DIALOG(dialog), ("_" + question.confirm).c_str(), GTK_RESPONSE_ACCEPT);
    gtk_style_context_add_class(gtk_widget_get_style_context(confirm), GTK_STYLE_CLASS_DESTRUCTIVE_ACTION);
    if (!question.save.empty()) {
        auto* saving = gtk_dialog_add_button(GTK_DIALOG(dialog), ("_" + question.save).c_str(), saveResponse);
        gtk_style_context_add_class(gtk_widget_get_style_context(saving), GTK_STYLE_CLASS_SUGGESTED_ACTION);
    }
    // A stray Enter must not lose the user's work.
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);

    auto* asking = new Asking{window, dialog, question, std::move(save), std::move(current)};
    g_object_set_data_full(G_OBJECT(dialog), "deza-asking", asking,
                           +[](gpointer data) { delete static_cast<Asking*>(data); });
    g_signal_connect(dialog, "response", G_CALLBACK(respond), asking);
    g_signal_connect(dialog, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                         auto& asking = *static_cast<Asking*>(data);
                         if (asking.timer) g_source_remove(asking.timer);
                         asking.timer = 0;
                     }),
                     asking);
    if (asking->current) asking->timer = g_timeout_add(recheckMilliseconds, recheck, asking);
    gtk_widget_show(dialog);
}

}  // namespace shell::gtk
