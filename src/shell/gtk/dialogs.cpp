/*
 * Shows native GTK file choosers on behalf of worker threads and turns the user's response into
 * paths. The calling thread queues the dialog on the main thread, then sleeps on a Choice that
 * both sides share; the response handler fills it and wakes the caller. A cancelled dialog, a
 * closed window and an ended context all come back as an empty list, while a default folder that
 * does not exist is an error, found before any dialog is queued.
 */
#include "shell/gtk/dialogs.hpp"

#include <cctype>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "shell/gtk/gobject.hpp"
#include "shell/gtk/main_thread.hpp"

namespace shell::gtk {

namespace {

// The answer handed from the dialog's response to the waiting thread.
struct Choice {
    std::mutex lock;
    std::condition_variable_any changed;
    // Without a value the dialog is still unanswered; an empty list is an answer too, meaning
    // nothing was chosen.
    std::optional<std::vector<std::string>> paths;

    void set(std::vector<std::string> chosen) {
        {
            std::lock_guard guard(lock);
            paths = std::move(chosen);
        }
        changed.notify_all();
    }
};

struct Pending {
    std::shared_ptr<Choice> choice;
    GtkFileChooserNative* native;
};

void onResponse(GtkNativeDialog* native, gint response, gpointer data) {
    // Takes back the allocation made in show(), so it is freed when this handler returns; a second
    // run for the same dialog would free it twice.
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    std::vector<std::string> chosen;
    if (response == GTK_RESPONSE_ACCEPT) {
        GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(native));
        for (GSList* file = files; file; file = file->next) chosen.emplace_back(static_cast<const char*>(file->data));
        g_slist_free_full(files, g_free);
    }
    pending->choice->set(std::move(chosen));
    // Drops the reference that show() got from creating the chooser and left to this handler.
    g_object_unref(native);
}

void show(GtkWindow* window, GtkFileChooserAction action, const app::FileDialog& dialog,
          std::shared_ptr<Choice> choice) {
    auto* native = gtk_file_chooser_native_new(dialog.title.c_str(), window, action,
                                               dialog.acceptLabel.empty() ? nullptr : dialog.acceptLabel.c_str(),
                                               dialog.cancelLabel.empty() ? nullptr : dialog.cancelLabel.c_str());
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
    auto* chooser = GTK_FILE_CHOOSER(native);
    gtk_file_chooser_set_select_multiple(chooser, action == GTK_FILE_CHOOSER_ACTION_OPEN);

    if (!dialog.patterns.empty()) {
        auto* filter = gtk_file_filter_new();  // the chooser takes the floating reference
        gtk_file_filter_set_name(filter, dialog.filterName.c_str());
        for (const auto& pattern : dialog.patterns)
            gtk_file_filter_add_pattern(filter, caseInsensitivePattern(pattern).c_str());
        gtk_file_chooser_add_filter(chooser, filter);
    }

    if (!dialog.defaultFolder.empty()) gtk_file_chooser_set_current_folder(chooser, dialog.defaultFolder.c_str());
    if (!dialog.defaultName.empty()) gtk_file_chooser_set_current_name(chooser, dialog.defaultName.c_str());

    auto* pending = new Pending{std::move(choice), native};
    g_signal_connect(native, "response", G_CALLBACK(onResponse), pending);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
}

}  // namespace

std::string caseInsensitivePattern(const std::string& pattern) {
    std::string result;
    // Unsigned because std::isalpha is undefined for negative values, which the bytes of a
    // non-ASCII character can be as plain char.
    for (unsigned char c : pattern) {
        if (std::isalpha(c)) {
            result += '[';
            result += static_cast<char>(std::tolower(c));
            result += static_cast<char>(std::toupper(c));
            result += ']';
        } else {
            result += static_cast<char>(c);
        }
    }
    return result;
}

engine::Outcome<std::vector<std::string>> showFileDialog(WindowLookup window, GtkFileChooserAction action,
                                                         const app::FileDialog& dialog,
                                                         const process::Context& context) {
    if (!dialog.defaultFolder.empty()) {
        std::error_code error;
        if (!std::filesystem::is_directory(dialog.defaultFolder, error))
            return std::unexpected("default directory '" + dialog.defaultFolder + "' does not exist");
    }
    auto choice = std::make_shared<Choice>();
    // Everything is captured by value: when the context ends, the caller may return before this
    // runs or while the dialog is open, and its references would then dangle.
    onMainThread([window, action, dialog, choice] {
        if (auto* parent = window())
            show(parent, action, dialog, choice);
        else
            choice->set({});
    });

    std::unique_lock lock(choice->lock);
    // The wait returns the predicate's value even after a stop request, so a choice that has
    // already arrived is still handed back.
    if (!choice->changed.wait(lock, context.token(), [&] { return choice->paths.has_value(); }))
        return std::vector<std::string>();
    return *choice->paths;
}

engine::Outcome<std::string> showSingleChoiceDialog(WindowLookup window, GtkFileChooserAction action,
                                                    const app::FileDialog& dialog, const process::Context& context) {
    auto chosen = showFileDialog(std::move(window), action, dialog, context);
    if (!chosen) return std::unexpected(chosen.error());
    return chosen->empty() ? std::string() : chosen->front();
}

}  // namespace shell::gtk
