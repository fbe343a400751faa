#include "shell/gtk/reveal.hpp"

#include "process/command.hpp"

namespace shell::gtk {

std::expected<int, std::error_code> runProgram(const std::string& program, const std::vector<std::string>& arguments,
                                               const process::Context& context) {
    return process::Command(program, arguments, context).run();
}

std::string fileUri(const std::filesystem::path& file) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : file.string()) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += digits[c >> 4];
            uri += digits[c & 0xF];
        }
    }
    return uri;
}

bool showInFileManager(const std::filesystem::path& file, const process::Context& context, const RunProgram& run) {
    // The URI holds no quote or backslash, so it sits safely in the bus call's array text.
    auto shown = run("gdbus",
                     {"call", "--session", "--dest", "org.freedesktop.FileManager1", "--object-path",
                      "/org/freedesktop/FileManager1", "--method", "org.freedesktop.FileManager1.ShowItems",
                      "['" + fileUri(file) + "']", ""},
                     context);
    if (shown && *shown == 0) return true;
    if (context.ended()) return false;
    auto opened = run("xdg-open", {file.parent_path().string()}, context);
    return opened && *opened == 0;
}

}  // namespace shell::gtk
