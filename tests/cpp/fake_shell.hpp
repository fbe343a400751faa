/*
 * Stands in for the desktop: a call is noted in a public list and answered from public fields that
 * a test sets beforehand. One mutex guards the notes and answers, so calls may come from several
 * threads. It is private, so a test has to read or change the fields while no such call is
 * running.
 */
#pragma once

#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/shell.hpp"

namespace testing_support {

// Records what the App asks of the desktop and answers as told.
class FakeShell : public app::Shell {
public:
    // An error here fails the open and folder dialogs, and the save dialog once saveAnswers is
    // used up.
    engine::Outcome<std::string> dialogAnswer = std::string("/chosen/file.txt");
    // Answers the save dialog gives first, one a dialog, before it falls back on dialogAnswer.
    std::deque<engine::Outcome<std::string>> saveAnswers;
    // A call is recorded even when the answer is false.
    bool revealSucceeds = true;
    bool openSucceeds = true;
    std::vector<std::string> desktopLanguages{"C"};

    std::vector<std::pair<std::string, app::FileDialog>> dialogs;  // "open", "folder" or "save"
    std::vector<std::pair<std::string, nlohmann::json>> events;
    std::vector<std::filesystem::path> revealed;
    // Holds the context of the latest reveal only, and is empty before the first.
    std::optional<process::Context> revealContext;
    std::vector<std::filesystem::path> opened;

    // The open dialog answers `dialogAnswer` as its one file; "" stands for a cancel.
    engine::Outcome<std::vector<std::string>> chooseFiles(const app::FileDialog& dialog,
                                                          const process::Context&) override {
        std::lock_guard guard(lock);
        dialogs.emplace_back("open", dialog);
        // Wrapped anew, because the result holds a list where dialogAnswer holds a string.
        if (!dialogAnswer) return std::unexpected(dialogAnswer.error());
        return dialogAnswer->empty() ? std::vector<std::string>() : std::vector{*dialogAnswer};
    }
    engine::Outcome<std::string> chooseFolder(const app::FileDialog& dialog, const process::Context&) override {
        std::lock_guard guard(lock);
        dialogs.emplace_back("folder", dialog);
        return dialogAnswer;
    }
    engine::Outcome<std::string> chooseSaveFile(const app::FileDialog& dialog, const process::Context&) override {
        std::lock_guard guard(lock);
        dialogs.emplace_back("save", dialog);
        if (saveAnswers.empty()) return dialogAnswer;
        // Copied before pop_front destroys the element that front() refers to.
        auto answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    void emit(const std::string& name, const nlohmann::json& argument) override {
        std::lock_guard guard(lock);
        events.emplace_back(name, argument);
    }
    bool reveal(const std::filesystem::path& file, const process::Context& context) override {
        std::lock_guard guard(lock);
        revealed.push_back(file);
        revealContext = context;
        return revealSucceeds;
    }
    bool open(const std::filesystem::path& file) override {
        std::lock_guard guard(lock);
        opened.push_back(file);
        return openSucceeds;
    }
    // Takes no lock, so desktopLanguages should be set before other threads use the shell.
    std::vector<std::string> languageNames() const override { return desktopLanguages; }

private:
    std::mutex lock;
};

}  // namespace testing_support
