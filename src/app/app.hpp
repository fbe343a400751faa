#pragma once

#include <atomic>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/about.hpp"
#include "app/document_listing.hpp"
#include "app/interface_language.hpp"
#include "app/shell.hpp"
#include "engine/manager.hpp"
#include "engine/records.hpp"
#include "process/context.hpp"

namespace app {

// The object bound to the page. Its first fields are written only by startup, before the
// first method is served, and read without a lock afterwards; the dialogs' folders, a
// set's placeholder table and the count of running redactions are its own, and all other
// state is the Manager's.
class App {
public:
    explicit App(Shell& shell);
    // The Manager's progress emitter points at this object.
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Derives the application's context from the shell's and creates the Manager for the
    // data folder in the user's configuration folder. Touches nothing on disk.
    void startup(const process::Context& context);
    // The same with the data folder already looked up (or the reason it could not be).
    void startup(const process::Context& context,
                 std::expected<std::filesystem::path, std::string> dataFolder);
    // Stops every running child process and download, then drops an unsaved copy.
    void shutdown();
    // What closing the window now would lose, as the question to ask first: a running
    // redaction, else an unsaved copy; none when closing loses nothing. Never waits.
    std::optional<CloseQuestion> closeQuestion();

    // The methods the page calls, in their declared order.
    engine::Outcome<engine::Status> Status();
    engine::Outcome<void> Setup();
    void CancelSetup();
    engine::Outcome<std::vector<std::string>> SelectDocuments();
    engine::Outcome<std::string> SelectFolder();
    // `paths` is the JSON text of a list of paths, as dropped or chosen.
    engine::Outcome<DocumentListing> ListDocuments(const std::string& paths);
    // The save dialog for the copy of `documentPath`; a path where a file already is brings
    // it back in that folder until the user chooses a free one or cancels.
    engine::Outcome<std::string> SelectOutput(const std::string& documentPath);
    // The language the document looks written in and why it would be refused, told as
    // soon as it is chosen.
    engine::DocumentCheck CheckDocument(const std::string& path);
    // How many of a set's documents (`paths`, the JSON text of a list of paths) look written
    // in each language, by language code; those that look like none are not counted. Only
    // the first documents are looked at: they tell a set's language as well as all would.
    engine::Outcome<std::map<std::string, int>> DetectSetLanguage(const std::string& paths);
    // One document on its own: the copies of earlier documents are discarded.
    engine::Outcome<engine::Result> Redact(const std::string& path, const std::string& language);
    // One document of a set: the copies of the set's other documents stay. With
    // `samePlaceholders` its placeholders continue the numbering of the documents redacted
    // so before it, until the set is discarded.
    engine::Outcome<engine::Result> RedactInSet(const std::string& path, const std::string& language,
                                                bool samePlaceholders);
    // The copy of `path` becomes the one the review and SaveRedactedFile work on.
    engine::Outcome<void> OpenFromSet(const std::string& path);
    // Takes `path` out of the set: its copy, if any, is dropped; the others stay.
    engine::Outcome<void> RemoveFromSet(const std::string& path);
    engine::Outcome<nlohmann::json> ReviewRedaction(const std::string& decisions);
    // The standing lists' texts, {"always": ..., "never": ...}, and one of them ("always" or
    // "never") replaced by `text`; the next redaction and review apply them.
    engine::Outcome<nlohmann::json> ValueLists();
    engine::Outcome<void> SetValueList(const std::string& list, const std::string& text);
    // Starts the engine of `language` ahead of "Redact document"; the page need not wait.
    engine::Outcome<void> PrepareEngine(const std::string& language);
    void CancelRedaction();
    engine::Outcome<std::string> SaveRedactedFile(const std::string& path);
    // Asks for a folder, then saves every waiting copy in it; none when the user cancels.
    engine::Outcome<std::vector<engine::SavedCopy>> SaveAll();
    void DiscardRedaction();
    engine::Outcome<void> RevealDocument();
    ProgramInfo About() const;
    engine::Outcome<void> OpenUserGuide() const;
    LanguageSetting InterfaceLanguage() const;
    // `code` becomes the interface language and is kept in the data folder; "" returns to
    // the desktop's. Without a data folder the choice holds until the program ends.
    engine::Outcome<LanguageSetting> SetInterfaceLanguage(const std::string& code);

private:
    // Emits one "setup:progress" event; called on the task that serves Setup.
    void emitProgress(const engine::Progress& progress);
    // Redacts `path` as Redact and RedactInSet do, with "redact:progress" events.
    engine::Outcome<engine::Result> redact(const std::string& path, const std::string& language,
                                           const std::string& placeholders, engine::OtherCopies others);
    // `folder` becomes `slot`, where the next dialog of its kind starts.
    void remember(std::string& slot, const std::filesystem::path& folder);
    // The interface language in use, which the dialogs and the close question speak.
    std::string language() const;
    // `folder` while it is still a folder, else "".
    std::string remembered(const std::string& folder);

    Shell& shell;
    process::Context ctx;
    std::function<void()> cancel;
    std::unique_ptr<engine::Manager> engine;
    std::optional<std::string> startupError;

    // Where a document was last chosen and where a copy was last saved, so each dialog
    // opens where the user last was, also after a restart.
    std::mutex foldersLock;
    std::string documentFolder;  // guarded by foldersLock
    std::string copyFolder;      // guarded by foldersLock
    // The placeholder table of the set's documents redacted with the same placeholders.
    std::mutex setLock;
    std::string setPlaceholders;  // guarded by setLock; "" when none
    // Where each listed document sits below the folder it was found in, for "Save all".
    std::map<std::string, std::string> setFolders;  // guarded by setLock
    std::atomic<int> redactions{0};
    std::string dataDirectory;  // empty when it could not be looked up
    std::string desktopLanguage;  // written only by startup
    mutable std::mutex languageLock;
    std::string chosenLanguage;  // guarded by languageLock; "" follows the desktop
};

// A new App with all its fields empty. The shell calls startup before it serves any
// method of the page.
App NewApp(Shell& shell);

}  // namespace app
