#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/manager.hpp"
#include "process/context.hpp"

namespace app {

// What a file dialog offers: one filter and, for the save dialog, a proposed place.
struct FileDialog {
    std::string title;
    std::string filterName;             // empty with no patterns: no filter
    std::vector<std::string> patterns;  // such as "*.docx"
    std::string defaultFolder;          // empty: the dialog's own choice
    std::string defaultName;            // empty: none
    std::string acceptLabel;            // empty: the dialog's own
    std::string cancelLabel;            // empty: the dialog's own
};

// A question the window asks before it closes at the user's request: closing goes ahead
// only on `confirm`, the label of the button that agrees. With a `save` label the question
// also offers to save first: the window stays open and the page hears "window:save".
struct CloseQuestion {
    std::string question;
    std::string detail;
    std::string confirm;
    std::string save;  // empty: nothing to save
    std::string cancel;  // the label of the button that keeps the window, with its access key
};

// The desktop shell as the App uses it. Each platform implements it; every member may be
// called from any thread.
class Shell {
public:
    virtual ~Shell() = default;

    // Show a modal dialog and wait for the choice: the chosen paths or path, none or ""
    // when the user cancels or `context` ends first. Fails when the default folder is not
    // a folder. The open dialog takes several files.
    virtual engine::Outcome<std::vector<std::string>> chooseFiles(const FileDialog& dialog,
                                                                  const process::Context& context) = 0;
    virtual engine::Outcome<std::string> chooseFolder(const FileDialog& dialog, const process::Context& context) = 0;
    virtual engine::Outcome<std::string> chooseSaveFile(const FileDialog& dialog,
                                                        const process::Context& context) = 0;
    // Queues an event with one argument for the page; never waits for the page.
    virtual void emit(const std::string& name, const nlohmann::json& argument) = 0;
    // Shows `file` in the desktop's file manager, giving up when `context` ends; false when
    // it could not be shown. What the desktop opens for it is left running.
    virtual bool reveal(const std::filesystem::path& file, const process::Context& context) = 0;
    // Opens `file` with the desktop's default application for its type, which is left
    // running; false when none could be started.
    virtual bool open(const std::filesystem::path& file) = 0;
    // The desktop's language names, most wanted first, such as "fr_FR.UTF-8", "fr", "C".
    virtual std::vector<std::string> languageNames() const = 0;
};

}  // namespace app
