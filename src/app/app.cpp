/*
 * Runs the page's requests: it describes dialogs to the shell, hands the work on documents to the
 * Manager and sends progress back as shell events. startup has to run first; it either creates the
 * Manager or stores the reason why it could not. The page's methods that use the Manager first
 * check for that reason or test the pointer. The folders, the set's data and the chosen language
 * have a mutex each, which is not held across a dialog or a redaction.
 */
#include "app/app.hpp"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/dialogs.hpp"
#include "app/native_texts.hpp"
#include "app/remembered_folders.hpp"
#include "app/reveal.hpp"
#include "engine/json_bytes.hpp"
#include "engine/data_folder.hpp"

namespace app {

namespace {

// Counts one running call for as long as it lives.
class Running {
public:
    explicit Running(std::atomic<int>& count) : count(count) { ++count; }
    ~Running() { --count; }
    // A copy would lower the count a second time when it is destroyed.
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    std::atomic<int>& count;
};

// A set's first documents are read to tell its language; each takes the engine a moment.
constexpr std::size_t setLanguageSample = 20;

// The paths in the JSON text `paths`, when it is a list of texts.
std::optional<std::vector<std::string>> pathList(const std::string& paths) {
    auto given = engine::parseBytes(paths);
    // The elements are tested before the conversion below, which would throw on a number.
    // `["a.pdf", 1]` gives nullopt, while `[]` gives an empty list.
    if (!given.is_array() || !std::ranges::all_of(given, [](const auto& path) { return path.is_string(); }))
        return std::nullopt;
    return given.get<std::vector<std::string>>();
}

}  // namespace

App::App(Shell& shell) : shell(shell) {}

// The App is built directly in the caller's place; it can be neither copied nor moved.
App NewApp(Shell& shell) { return App(shell); }

void App::startup(const process::Context& context) { startup(context, engine::dataFolder()); }

void App::startup(const process::Context& context,
                  std::expected<std::filesystem::path, std::string> dataFolder) {
    ctx = context.withCancel();
    cancel = [derived = ctx] { derived.cancel(); };
    dataDirectory = dataFolder ? dataFolder->string() : std::string();
    // Set before the early return below, because the dialogs and the close question need a
    // language without a data folder too.
    desktopLanguage = app::desktopLanguage(shell.languageNames());
    if (dataFolder) chosenLanguage = app::chosenLanguage(*dataFolder);
    if (!dataFolder) {
        // From here on `engine` stays null and `startupError` is set; the two go together.
        startupError = dataFolder.error();
        return;
    }
    // The callback holds `this`, so the App has to stay at its address for as long as the Manager
    // lives.
    engine = std::make_unique<engine::Manager>(
        *dataFolder, [this](const engine::Progress& progress) { emitProgress(progress); });
    engine->RemoveLeftovers();
    auto kept = readFolders(*dataFolder);
    std::lock_guard guard(foldersLock);
    documentFolder = kept.documents;
    copyFolder = kept.copies;
}

void App::shutdown() {
    // Both are unset when startup never ran, and `engine` also when there was no data folder.
    // Cancelling comes first, so that running work is told to stop before the copies are dropped.
    if (cancel) cancel();
    if (engine) engine->DiscardRedaction();
}

std::optional<CloseQuestion> App::closeQuestion() {
    const auto speaking = language();
    auto ask = [&](NativeText question, std::string detail, NativeText confirm, std::string save) {
        return CloseQuestion{.question = nativeText(question, speaking),
                             .detail = std::move(detail),
                             .confirm = nativeText(confirm, speaking),
                             .save = std::move(save),
                             .cancel = nativeText(NativeText::cancel, speaking)};
    };
    // A running redaction is asked about first, even when copies are waiting too; its question
    // carries no text for saving.
    if (redactions > 0)
        return ask(NativeText::stopQuestion, nativeText(NativeText::stopDetail, speaking), NativeText::stop, {});
    auto unsaved = engine ? engine->UnsavedCopies() : 0;
    if (unsaved == 1)
        return ask(NativeText::discardOneQuestion, nativeText(NativeText::discardOneDetail, speaking),
                   NativeText::discard, nativeText(NativeText::saveOne, speaking));
    if (unsaved > 1) {
        auto detail = nativeText(NativeText::discardManyDetail, speaking);
        // Seven is the length of "{count}". Each translation has to hold that mark: without it
        // find gives npos and replace throws std::out_of_range. With three copies the mark becomes
        // "3".
        detail.replace(detail.find("{count}"), 7, std::to_string(unsaved));
        return ask(NativeText::discardManyQuestion, std::move(detail), NativeText::discard,
                   nativeText(NativeText::saveAll, speaking));
    }
    return std::nullopt;
}

void App::remember(std::string& slot, const std::filesystem::path& folder) {
    // The lock covers the write as well, so that two calls at once cannot leave an older pair of
    // folders on disk.
    std::lock_guard guard(foldersLock);
    // An unchanged folder costs no write.
    if (slot == folder.string()) return;
    slot = folder.string();
    // Kept for the next start too; a folder that cannot be written to only forgets them.
    if (!dataDirectory.empty()) writeFolders(dataDirectory, {documentFolder, copyFolder});
}

std::string App::remembered(const std::string& folder) {
    std::string copy;
    {
        // `folder` refers to a guarded field, so it is copied under the lock. The disk is asked
        // after the release, since a slow one would hold up other calls.
        std::lock_guard guard(foldersLock);
        copy = folder;
    }
    std::error_code error;
    return !copy.empty() && std::filesystem::is_directory(copy, error) ? copy : "";
}

void App::emitProgress(const engine::Progress& progress) {
    shell.emit("setup:progress", nlohmann::json(progress));
}

engine::Outcome<engine::Status> App::Status() {
    if (startupError) return std::unexpected(*startupError);
    // Without a startup error the Manager exists, so the pointer needs no test of its own; the
    // methods below that check `startupError` rely on this too.
    return engine->Status(ctx);
}

engine::Outcome<void> App::Setup() {
    if (startupError) return std::unexpected(*startupError);
    return engine->Setup(ctx);
}

void App::CancelSetup() {
    if (engine) engine->CancelSetup();
}

engine::Outcome<std::vector<std::string>> App::SelectDocuments() {
    auto chosen = shell.chooseFiles(documentDialog(remembered(documentFolder), language()), ctx);
    // The first file stands for all of them. A failure or an empty choice leaves the remembered
    // folder as it was.
    if (chosen && !chosen->empty()) remember(documentFolder, std::filesystem::path(chosen->front()).parent_path());
    return chosen;
}

engine::Outcome<std::string> App::SelectFolder() {
    auto chosen = shell.chooseFolder(documentFolderDialog(remembered(documentFolder), language()), ctx);
    // The next dialog opens where this folder is, beside it.
    if (chosen && !chosen->empty()) remember(documentFolder, std::filesystem::path(*chosen).parent_path());
    return chosen;
}

engine::Outcome<DocumentListing> App::ListDocuments(const std::string& paths) {
    auto given = pathList(paths);
    if (!given) return std::unexpected("The documents could not be read.");
    auto listing = listDocuments(*given);
    std::lock_guard guard(setLock);
    // A document listed again takes its latest place.
    for (const auto& document : listing.Documents) setFolders.erase(document);
    // merge skips keys that are already present, hence the erasing above. It also takes the
    // entries out of its source, so it gets a copy: `listing` is still returned with its folders.
    setFolders.merge(std::map(listing.Folders));
    return listing;
}

engine::Outcome<std::string> App::SelectOutput(const std::string& documentPath) {
    std::string name = engine ? engine->ProposedName(documentPath) : std::string();
    const auto speaking = language();
    auto dialog = saveDialog(documentPath, remembered(copyFolder), engine::pathTaken, speaking, name);
    // The save never replaces a file, so a name that is taken brings the dialog back where
    // the user was, instead of a refusal after it has closed.
    for (;;) {
        auto chosen = shell.chooseSaveFile(dialog, ctx);
        // A failure, an empty answer or a free path ends the loop. The path is only tested here,
        // not reserved.
        if (!chosen || chosen->empty() || !engine::pathTaken(*chosen)) return chosen;
        dialog = saveDialogAgain(dialog, *chosen, engine::pathTaken, speaking);
    }
}

engine::DocumentCheck App::CheckDocument(const std::string& path) {
    return engine ? engine->CheckDocument(ctx, path) : engine::DocumentCheck();
}

engine::Outcome<std::map<std::string, int>> App::DetectSetLanguage(const std::string& paths) {
    auto documents = pathList(paths);
    if (!documents) return std::unexpected("The documents could not be read.");
    std::map<std::string, int> counts;
    if (!engine) return counts;
    // Ends at the sample size, the end of the list or the end of the context, whichever comes
    // first: of 50 documents at most 20 are checked. An ended context still returns the counts so
    // far.
    for (std::size_t index = 0; index < documents->size() && index < setLanguageSample && !ctx.ended(); ++index)
        if (auto code = engine->CheckDocument(ctx, (*documents)[index]).Language; !code.empty()) ++counts[code];
    return counts;
}

engine::Outcome<engine::Result> App::redact(const std::string& path, const std::string& language,
                                            const std::string& placeholders, engine::OtherCopies others) {
    // A dropped document counts as chosen from its folder too.
    if (!path.empty()) remember(documentFolder, std::filesystem::path(path).parent_path());
    // Raises the count until this method returns, whether it succeeds or fails; closeQuestion
    // reads it.
    Running running(redactions);
    // The Manager is used without a test, so callers have to check `startupError` first, as Redact
    // and RedactInSet do.
    return engine->Redact(
        ctx, path, language,
        [this](std::int64_t done, std::int64_t total) {
            // Multiplied before dividing, because integer division drops the fraction: 3 of 8
            // gives 300 / 8 = 37. A total of 0 is reported as 100 instead of dividing by it.
            shell.emit("redact:progress", {{"done", done},
                                            {"total", total},
                                            {"percent", total > 0 ? static_cast<int>(done * 100 / total) : 100}});
        },
        placeholders, others);
}

engine::Outcome<engine::Result> App::Redact(const std::string& path, const std::string& language) {
    if (startupError) return std::unexpected(*startupError);
    {
        // A set's numbering ends with its copies.
        std::lock_guard guard(setLock);
        setPlaceholders.clear();
        setFolders.clear();
    }
    return redact(path, language, {}, engine::OtherCopies::discard);
}

engine::Outcome<engine::Result> App::RedactInSet(const std::string& path, const std::string& language,
                                                 bool samePlaceholders) {
    if (startupError) return std::unexpected(*startupError);
    std::string table;
    if (samePlaceholders) {
        std::lock_guard guard(setLock);
        // "{}" starts the shared table for the first such document. Without `samePlaceholders` the
        // table stays "", which is also what Redact passes.
        table = setPlaceholders.empty() ? "{}" : setPlaceholders;
    }
    // The lock is free during the redaction, so other calls that touch the set need not wait for
    // it.
    auto result = redact(path, language, table, engine::OtherCopies::keep);
    // A failed redaction leaves the shared table as it was, and the next document continues from
    // there.
    if (result && samePlaceholders) {
        std::lock_guard guard(setLock);
        setPlaceholders = result->Placeholders;
    }
    return result;
}

engine::Outcome<void> App::OpenFromSet(const std::string& path) {
    if (startupError) return std::unexpected(*startupError);
    return engine->OpenCopy(path);
}

engine::Outcome<void> App::RemoveFromSet(const std::string& path) {
    if (startupError) return std::unexpected(*startupError);
    auto dropped = engine->DropCopy(path);
    // The subfolder is forgotten only once the Manager has dropped the copy; after a failure it
    // stays for SaveAll.
    if (dropped) {
        std::lock_guard guard(setLock);
        setFolders.erase(path);
    }
    return dropped;
}

engine::Outcome<nlohmann::json> App::ReviewRedaction(const std::string& decisions) {
    if (startupError) return std::unexpected(*startupError);
    std::string table;
    {
        std::lock_guard guard(setLock);
        table = setPlaceholders;
    }
    // The Manager gets a pointer to a local copy of the table, or null when the set has none. The
    // copy becomes the set's table only after a review that succeeded.
    auto review = engine->ReviewRedaction(ctx, decisions, table.empty() ? nullptr : &table);
    if (review && !table.empty()) {
        std::lock_guard guard(setLock);
        setPlaceholders = table;
    }
    return review;
}

engine::Outcome<nlohmann::json> App::ValueLists() {
    if (startupError) return std::unexpected(*startupError);
    nlohmann::json lists;
    for (auto [name, list] : {std::pair{"always", engine::ValueList::always}, std::pair{"never", engine::ValueList::never}}) {
        auto text = engine->ValueListText(list);
        // One list that fails makes the whole answer fail, so a result holds both keys.
        if (!text) return std::unexpected(text.error());
        lists[name] = std::move(*text);
    }
    return lists;
}

engine::Outcome<void> App::SetValueList(const std::string& list, const std::string& text) {
    if (startupError) return std::unexpected(*startupError);
    if (list != "always" && list != "never") return std::unexpected("Choose the list of values always or never to redact.");
    return engine->SetValueList(list == "always" ? engine::ValueList::always : engine::ValueList::never, text);
}

engine::Outcome<void> App::PrepareEngine(const std::string& language) {
    if (startupError) return std::unexpected(*startupError);
    return engine->PrepareEngine(language);
}

void App::CancelRedaction() {
    if (engine) engine->CancelRedaction();
}

engine::Outcome<std::string> App::SaveRedactedFile(const std::string& path) {
    if (startupError) return std::unexpected(*startupError);
    auto saved = engine->SaveRedactedFile(ctx, path);
    // Taken from the path the Manager reports, not from the one that was asked for.
    if (saved) remember(copyFolder, std::filesystem::path(*saved).parent_path());
    return saved;
}

engine::Outcome<std::vector<engine::SavedCopy>> App::SaveAll() {
    if (startupError) return std::unexpected(*startupError);
    auto folder = shell.chooseFolder(saveAllDialog(remembered(copyFolder), language()), ctx);
    if (!folder) return std::unexpected(folder.error());
    // A cancelled dialog is a success without copies, not a failure.
    if (folder->empty()) return std::vector<engine::SavedCopy>();
    std::map<std::string, std::string> subfolders;
    {
        std::lock_guard guard(setLock);
        // Copied, so that the lock is not held while the files are written.
        subfolders = setFolders;
    }
    auto saved = engine->SaveAll(ctx, *folder, subfolders);
    // The chosen folder itself is remembered, whereas SelectFolder remembers the one above its
    // choice.
    if (saved) remember(copyFolder, *folder);
    return saved;
}

void App::DiscardRedaction() {
    if (engine) engine->DiscardRedaction();
    std::lock_guard guard(setLock);
    setPlaceholders.clear();
    setFolders.clear();
}

engine::Outcome<void> App::RevealDocument() {
    // Without a Manager the answer is the same as when nothing has been saved yet.
    std::string saved = engine ? engine->LastOutput() : std::string();
    if (saved.empty()) return std::unexpected("Redact a document first.");
    return revealFile(shell, ctx, saved);
}

ProgramInfo App::About() const { return describe(runningExecutable(), dataDirectory); }

engine::Outcome<void> App::OpenUserGuide() const { return openUserGuide(shell, About().UserGuide); }

std::string App::language() const {
    std::lock_guard guard(languageLock);
    return chosenLanguage.empty() ? desktopLanguage : chosenLanguage;
}

LanguageSetting App::InterfaceLanguage() const {
    std::lock_guard guard(languageLock);
    // Repeats the choice instead of calling language(), which would lock the same non-recursive
    // mutex a second time. With the desktop at "de" and nothing chosen, the result is "de", "de",
    // "".
    return {chosenLanguage.empty() ? desktopLanguage : chosenLanguage, desktopLanguage, chosenLanguage};
}

engine::Outcome<LanguageSetting> App::SetInterfaceLanguage(const std::string& code) {
    // The empty code skips the check, as it names no language but returns to the desktop's.
    if (!code.empty() && !isInterfaceLanguage(code)) return std::unexpected("Choose one of the languages offered.");
    {
        std::lock_guard guard(languageLock);
        chosenLanguage = code;
    }
    // The choice already applies at this point: a failed write is reported but does not undo it.
    if (!dataDirectory.empty())
        if (auto kept = keepChosenLanguage(dataDirectory, code); !kept) return std::unexpected(kept.error());
    return InterfaceLanguage();
}

}  // namespace app
