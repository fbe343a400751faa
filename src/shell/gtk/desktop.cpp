#include "shell/desktop.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <future>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <nlohmann/json.hpp>
#include <webkit2/webkit2.h>

#include "engine/json_bytes.hpp"
#include "shell/gtk/automation.hpp"
#include "shell/gtk/close_question.hpp"
#include "shell/gtk/dialogs.hpp"
#include "shell/gtk/drops.hpp"
#include "shell/gtk/gobject.hpp"
#include "shell/gtk/main_thread.hpp"
#include "shell/gtk/page_runtime.hpp"
#include "shell/gtk/reveal.hpp"
#include "shell/gtk/scheme.hpp"
#include "shell/gtk/single_instance.hpp"
#include "shell/resources.hpp"

namespace shell {

struct Desktop::Impl {
    GtkWidget* window = nullptr;  // main thread only; null once the window has closed
    WebKitWebView* view = nullptr;
    std::shared_future<void> started;
    std::function<std::optional<app::CloseQuestion>()> closeQuestion;

    // One thread per call; finished ones are joined when the next starts, the rest after
    // the shutdown hook.
    struct Task {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::mutex tasksLock;
    std::vector<Task> tasks;

    void start(std::function<void()> work) {
        std::lock_guard guard(tasksLock);
        std::erase_if(tasks, [](Task& task) {
            if (!*task.finished) return false;
            task.thread.join();
            return true;
        });
        auto finished = std::make_shared<std::atomic<bool>>(false);
        tasks.push_back({std::thread([work = std::move(work), finished] {
                             work();
                             *finished = true;
                         }),
                         finished});
    }
    void joinTasks() {
        std::vector<Task> finishing;
        {
            std::lock_guard guard(tasksLock);
            finishing.swap(tasks);
        }
        for (auto& task : finishing) task.thread.join();
    }
    GtkWindow* openWindow() const { return window ? GTK_WINDOW(window) : nullptr; }
    // The question to ask before the user closes the window; none before startup is done,
    // when nothing can be running yet.
    std::optional<app::CloseQuestion> questionBeforeClosing() const {
        if (!closeQuestion || started.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return std::nullopt;
        return closeQuestion();
    }
};

namespace {

using gtk::GErrorPtr;
using gtk::GObjectPtr;

// The script that hands the page one event with its argument.
std::string eventScript(const std::string& name, const nlohmann::json& argument) {
    return "window.__dezaHost?.event(" + nlohmann::json(name).dump() + "," + engine::dumpBytes(argument) + ")";
}

std::string answerText(const engine::Outcome<nlohmann::json>& outcome) {
    auto answer = outcome ? nlohmann::json{{"value", *outcome}} : nlohmann::json{{"error", outcome.error()}};
    return engine::dumpBytes(answer);
}

// The icon compiled in, or null when it cannot be decoded.
GObjectPtr<GdkPixbuf> icon() {
    for (const auto& entry : resources()) {
        if (entry.path != "deza-redact.png") continue;
        GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type("png", nullptr));
        if (!loader) return nullptr;
        bool read = gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(entry.content.data()),
                                            entry.content.size(), nullptr);
        if (!gdk_pixbuf_loader_close(loader.get(), nullptr) || !read) return nullptr;
        auto* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
        return GObjectPtr<GdkPixbuf>(pixbuf ? GDK_PIXBUF(g_object_ref(pixbuf)) : nullptr);
    }
    return nullptr;
}

GtkWidget* newWindow(const WindowOptions& options) {
    auto* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), options.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(window), options.width, options.height);
    GdkGeometry limits{};
    limits.min_width = options.minWidth;
    limits.min_height = options.minHeight;
    gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &limits, GDK_HINT_MIN_SIZE);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    if (auto image = icon()) {
        // Every X server takes the smaller sizes; some refuse a property as large as the
        // full image, and then the window manager picks the largest one that arrived.
        GList* sizes = nullptr;
        for (int side : {16, 32, 48, 64, 128, 256})
            sizes = g_list_append(sizes, gdk_pixbuf_scale_simple(image.get(), side, side, GDK_INTERP_HYPER));
        sizes = g_list_append(sizes, g_object_ref(image.get()));
        gtk_window_set_icon_list(GTK_WINDOW(window), sizes);
        g_list_free_full(sizes, g_object_unref);
    }
    return window;
}

WebKitWebView* newView(WebKitWebContext* context, WebKitUserContentManager* content, const Color& background) {
    GObjectPtr<WebKitSettings> settings(webkit_settings_new());
    webkit_settings_set_hardware_acceleration_policy(settings.get(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
#ifdef DEZA_AUTOMATION
    constexpr gboolean automated = TRUE;
#else
    constexpr gboolean automated = FALSE;
#endif
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                              content, "settings", settings.get(), "is-controlled-by-automation",
                                              automated, nullptr));
    GdkRGBA colour{background.red / 255.0, background.green / 255.0, background.blue / 255.0,
                   background.alpha / 255.0};
    webkit_web_view_set_background_color(view, &colour);
    // The window shows only the page it carries. Whatever would lead elsewhere is refused, so
    // no other document ever loads where it could reach the App's message handler.
    g_signal_connect(view, "decide-policy",
                     G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                    gpointer) -> gboolean {
                         if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
                         auto* action = webkit_navigation_policy_decision_get_navigation_action(
                             WEBKIT_NAVIGATION_POLICY_DECISION(decision));
                         const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
                         if (uri && std::string_view(uri).starts_with(gtk::pageAddress)) return FALSE;
                         webkit_policy_decision_ignore(decision);
                         return TRUE;
                     }),
                     nullptr);
    return view;
}

// Destroyed, not asked to close: GTK drops a close request while a file dialog holds the
// grab, and the signal would then be lost.
gboolean closeOnSignal(gpointer data) {
    auto& impl = *static_cast<Desktop::Impl*>(data);
    if (impl.window) gtk_widget_destroy(impl.window);
    return G_SOURCE_CONTINUE;
}

}  // namespace

Desktop::Desktop() : impl(std::make_unique<Impl>()) {}
Desktop::~Desktop() = default;

std::expected<void, std::string> Desktop::run(const WindowOptions& options, Bindings bindings, int argc, char** argv) {
    auto launch = gtk::launch(gtk::instanceFolder(options.programName), options.singleInstanceId,
                              {argv + std::min(argc, 1), argv + argc});
    if (launch.handedOver) return {};
    if (!launch.instance) g_message("Starting without the single instance: %s", launch.problem.c_str());
    auto& instance = launch.instance;

    g_set_prgname(options.programName.c_str());
    if (!gtk_init_check(nullptr, nullptr)) {
        const char* display = g_getenv("DISPLAY");
        return std::unexpected(std::string("cannot open display: ") + (display ? display : ""));
    }
    // The file chooser would otherwise list every chosen document in the desktop's recent
    // files, and the names of the documents a user redacts are themselves personal.
    g_object_set(gtk_settings_get_default(), "gtk-recent-files-enabled", FALSE, nullptr);

    // The page comes from the executable and keeps nothing between starts, so the web
    // view writes no caches or site data into the user's folders.
    GObjectPtr<WebKitWebContext> context(webkit_web_context_new_ephemeral());
    // The web process reads the documents' details for review: confine it to what WebKit
    // itself needs. This must precede the first web process.
    webkit_web_context_set_sandbox_enabled(context.get(), TRUE);
    gtk::registerPageScheme(context.get(), options.assets);
    GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
    auto* state = impl.get();
    gtk::installPageRuntime(
        content.get(), bindings.methods,
        [state, &bindings](const std::string& message) {
            // No call may see the App before its startup hook has returned.
            state->started.wait();
            auto unreadable = [] { return answerText(std::unexpected(std::string("The call could not be read."))); };
            auto request = engine::parseBytes(message);
            if (request.is_discarded()) return unreadable();
            try {
                return answerText(bindings.call(request.at("method").get<std::string>(), request.at("args")));
            } catch (const nlohmann::json::exception&) {
                return unreadable();
            }
        },
        [state](std::function<void()> work) { state->start(std::move(work)); });

    impl->window = newWindow(options);
    impl->view = newView(context.get(), content.get(), options.background);
    gtk::routeFileDrops(impl->view);
    gtk_container_add(GTK_CONTAINER(impl->window), GTK_WIDGET(impl->view));
#ifdef DEZA_AUTOMATION
    gtk::allowAutomation(context.get(), impl->view);
#endif
    g_signal_connect(impl->window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                         auto& impl = *static_cast<Impl*>(data);
                         impl.window = nullptr;
                         impl.view = nullptr;
                         gtk_main_quit();
                     }),
                     state);
    // The user closing the window is asked first when that would lose work.
    impl->closeQuestion = bindings.closeQuestion;
    g_signal_connect(impl->window, "delete-event",
                     G_CALLBACK(+[](GtkWidget* window, GdkEvent*, gpointer data) -> gboolean {
                         auto& impl = *static_cast<Impl*>(data);
                         auto question = impl.questionBeforeClosing();
                         if (!question) return FALSE;
                         // Saving is the page's: it knows what the review decided and shows how
                         // the save went.
                         gtk::askBeforeClosing(
                             GTK_WINDOW(window), *question,
                             [state = &impl] {
                                 if (state->view)
                                     gtk::runPageScript(state->view, eventScript("window:save", nullptr));
                             },
                             [state = &impl] { return state->questionBeforeClosing(); });
                         return TRUE;
                     }),
                     state);
    // The page (or a driving test) asking to close the window closes it.
    g_signal_connect(impl->view, "close", G_CALLBACK(+[](WebKitWebView*, gpointer data) {
                         auto& impl = *static_cast<Impl*>(data);
                         if (impl.window) gtk_widget_destroy(impl.window);
                     }),
                     state);

    // Ending the session or pressing Ctrl-C in a terminal closes the window, so the shutdown
    // hook still stops running work and drops an unsaved copy.
    std::vector<guint> sources;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sources.push_back(g_unix_signal_add(signal, closeOnSignal, state));
    if (instance && instance->listeningSocket() >= 0) {
        sources.push_back(g_unix_fd_add(
            instance->listeningSocket(), G_IO_IN,
            [](gint, GIOCondition, gpointer data) -> gboolean {
                // A later launch's arguments change nothing here.
                static_cast<const gtk::SingleInstance*>(data)->acceptHandOver();
                return G_SOURCE_CONTINUE;
            },
            &*instance));
    }

    process::Context application;
    std::promise<void> startedUp;
    impl->started = startedUp.get_future().share();
    impl->start([&] {
        bindings.startup(application);
        startedUp.set_value();
    });

    webkit_web_view_load_uri(impl->view, gtk::pageAddress);
    gtk_widget_show_all(impl->window);
    gtk_main();

    for (guint source : sources) g_source_remove(source);
    impl->started.wait();
    bindings.shutdown();
    application.cancel();
    impl->joinTasks();
    return {};
}

engine::Outcome<std::vector<std::string>> Desktop::chooseFiles(const app::FileDialog& dialog,
                                                               const process::Context& context) {
    return gtk::showFileDialog([state = impl.get()] { return state->openWindow(); }, GTK_FILE_CHOOSER_ACTION_OPEN,
                               dialog, context);
}

engine::Outcome<std::string> Desktop::chooseFolder(const app::FileDialog& dialog, const process::Context& context) {
    return gtk::showSingleChoiceDialog([state = impl.get()] { return state->openWindow(); },
                                       GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, dialog, context);
}

engine::Outcome<std::string> Desktop::chooseSaveFile(const app::FileDialog& dialog, const process::Context& context) {
    return gtk::showSingleChoiceDialog([state = impl.get()] { return state->openWindow(); },
                                       GTK_FILE_CHOOSER_ACTION_SAVE, dialog, context);
}

void Desktop::emit(const std::string& name, const nlohmann::json& argument) {
    gtk::onMainThread([state = impl.get(), script = eventScript(name, argument)] {
        if (state->view) gtk::runPageScript(state->view, script);
    });
}

bool Desktop::reveal(const std::filesystem::path& file, const process::Context& context) {
    return gtk::showInFileManager(file, context);
}

bool Desktop::open(const std::filesystem::path& file) { return gtk::openWithDefault(file); }

std::vector<std::string> Desktop::languageNames() const {
    std::vector<std::string> names;
    for (auto* name = g_get_language_names(); *name; ++name) names.emplace_back(*name);
    return names;
}

}  // namespace shell
