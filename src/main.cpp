/*
 * Builds the desktop and the app, ties them together through callbacks, and hands control to the
 * desktop's run, whose failure becomes a line on standard error and exit status 1.
 */
#include <cstdio>
#include <ctime>
#include <string>

#include "app/app.hpp"
#include "app/bindings.hpp"
#include "shell/desktop.hpp"

namespace {

shell::WindowOptions windowOptions() {
    return {.title = "Deza Redact",
            .width = 680,
            .height = 860,
            .minWidth = 380,
            .minHeight = 640,
            .background = {250, 250, 250, 255},
            .assets = shell::pageTree(),
            .singleInstanceId = "4009b69d-7337-4d5a-b431-11b4177df358",
            .programName = "zara-deroru"};
}

// One line on standard error: date, time and the text.
void fatal(const std::string& text) {
    std::time_t now = std::time(nullptr);
    // The stamp takes 19 characters and a terminating NUL, as in "2025/01/31 09:05:00", so it
    // fits.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", std::localtime(&now));
    std::fprintf(stderr, "%s %s\n", stamp, text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // Declared before app, which is built from it, and so destroyed after it.
    shell::Desktop desktop;
    auto app = app::NewApp(desktop);
    // The callbacks capture app by reference, so none may be called once main has returned.
    shell::Bindings bindings{
        .startup = [&app](const process::Context& context) { app.startup(context); },
        .shutdown = [&app] { app.shutdown(); },
        .closeQuestion = [&app] { return app.closeQuestion(); },
        .methods = app::methodNames(),
        .call = [&app](std::string_view method, const nlohmann::json& arguments) {
            return app::call(app, method, arguments);
        },
    };
    if (auto ran = desktop.run(windowOptions(), std::move(bindings), argc, argv); !ran) {
        fatal(ran.error());
        return 1;
    }
    return 0;
}
