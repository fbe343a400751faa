#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/shell.hpp"
#include "embed/tree_entry.hpp"
#include "engine/manager.hpp"
#include "process/context.hpp"

namespace shell {

struct Color {
    std::uint8_t red, green, blue, alpha;
};

// The one window and the application around it.
struct WindowOptions {
    std::string title;
    int width = 0, height = 0;        // at start, logical pixels
    int minWidth = 0, minHeight = 0;
    Color background{};
    // Served at the root of the page scheme; its index.html is the page.
    std::span<const embed::TreeEntry> assets;
    // Keys the single-instance lock: a second process hands its arguments over and ends.
    std::string singleInstanceId;
    std::string programName;
};

// The bound object as the shell drives it.
struct Bindings {
    // Runs on a task of its own beside the start of the window; calls wait for it.
    std::function<void(const process::Context&)> startup;
    // Runs once after the window has closed.
    std::function<void()> shutdown;
    // Asked on the main thread when the user closes the window; closing waits for a yes to
    // the question it returns. Never asked for a signal, which closes the window at once.
    std::function<std::optional<app::CloseQuestion>()> closeQuestion;
    // The methods the page may call by name.
    std::vector<std::string> methods;
    // Serves one call on a task of its own: the value in JSON form, or the failure text.
    std::function<engine::Outcome<nlohmann::json>(std::string_view method, const nlohmann::json& arguments)> call;
};

// The desktop webview shell of this platform. The services of app::Shell work while run()
// is in progress; outside it dialogs answer "" and events are dropped.
class Desktop final : public app::Shell {
public:
    Desktop();
    ~Desktop() override;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Opens the window and serves the page until the window closes, then runs the
    // shutdown hook. Returns at once, successfully, when this user's running instance has
    // taken the arguments.
    std::expected<void, std::string> run(const WindowOptions& options, Bindings bindings, int argc, char** argv);

    engine::Outcome<std::vector<std::string>> chooseFiles(const app::FileDialog& dialog,
                                                          const process::Context& context) override;
    engine::Outcome<std::string> chooseFolder(const app::FileDialog& dialog, const process::Context& context) override;
    engine::Outcome<std::string> chooseSaveFile(const app::FileDialog& dialog,
                                                const process::Context& context) override;
    void emit(const std::string& name, const nlohmann::json& argument) override;
    bool reveal(const std::filesystem::path& file, const process::Context& context) override;
    bool open(const std::filesystem::path& file) override;
    std::vector<std::string> languageNames() const override;

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

// The page tree compiled into the executable.
std::span<const embed::TreeEntry> pageTree();

}  // namespace shell
