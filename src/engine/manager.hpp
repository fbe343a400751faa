#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/setup/artifacts.hpp"
#include "engine/setup/download.hpp"
#include "engine/languages.hpp"
#include "engine/records.hpp"
#include "engine/redaction/pending_copies.hpp"
#include "engine/redaction/warm_engine.hpp"
#include "engine/value_lists.hpp"
#include "process/context.hpp"

namespace engine {

// A failure meant for the user: one finished sentence.
template <class T>
using Outcome = std::expected<T, std::string>;

// Whether a redaction keeps the copies of other documents that wait to be saved: a set's
// documents each keep theirs, a single document replaces them all.
enum class OtherCopies { discard, keep };

// A set's copy as "Save all" left it: saved at Output, or not, for the sentence in Error.
struct SavedCopy {
    std::string Document;
    std::string Output;
    std::string Error;
};
void to_json(nlohmann::json& json, const SavedCopy& saved);

// A document looked at before it is redacted: the code of the language it looks written
// in, when the engine is confident of a supported one, and the sentence a redaction would
// refuse it with; each empty when not known.
struct DocumentCheck {
    std::string Language;
    std::string Problem;
    bool operator==(const DocumentCheck&) const = default;
};
void to_json(nlohmann::json& json, const DocumentCheck& check);

// The host's one object for the private Python runtime and the document engine: the data
// folder, readiness, setup, and the redaction of one document or a set with its save and
// discard. Calls may arrive on several threads at once.
class Manager {
public:
    using Emit = std::function<void(const Progress&)>;

    // Touches nothing on disk. `emit` may be empty; when set it must be safe to call from
    // any thread.
    Manager(std::filesystem::path root, Emit emit, CodeHost codeHost = builtInCodeHost());
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // Readiness: waits for a running long operation, then reads the marker and probes the
    // runtime. Never fails; DataDirectory is always filled, and Problem says what a runtime
    // that setup finished lacks now.
    engine::Status Status(const process::Context& context);
    // The absolute path of the copy saved last; empty when none since the last redaction.
    std::string LastOutput();
    // How many redacted copies wait to be saved. Never waits for a running operation.
    std::size_t UnsavedCopies();

    // Installs or repairs the private runtime (setup.cpp).
    Outcome<void> Setup(const process::Context& context);
    // Stops a running setup; does nothing when none runs.
    void CancelSetup();

    // Runs the engine on `path` into a private temporary folder, with the run's findings
    // beside the copy, and applies the standing lists to it; the copy then waits to be saved. The returned Result's Output is
    // always empty. `onProgress`, if set, hears the texts done out of the total as the
    // engine reports them, on another thread. `placeholders`, when not empty, is the
    // placeholder table (JSON text) of the documents of a set redacted before, so that the
    // same value gets the same placeholder; the Result then carries the table grown by
    // this document. The new copy is the open one; `others` tells what becomes of the
    // copies of other documents.
    Outcome<Result> Redact(const process::Context& context, const std::string& path,
                           const std::string& language, const WarmEngine::OnProgress& onProgress = {},
                           const std::string& placeholders = {}, OtherCopies others = OtherCopies::discard);
    // Makes the copy of `document` the open one, which a review and SaveRedactedFile work on.
    Outcome<void> OpenCopy(const std::string& document);
    // Drops the copy of `document`, saved or not, with its private folder; does nothing
    // when it has none. The other copies stay as they are.
    Outcome<void> DropCopy(const std::string& document);
    // The base name the engine proposed for the copy of `document`; empty when it has none.
    // Never waits for a running operation.
    std::string ProposedName(const std::string& document);
    // Starts the engine of `language` ahead of a redaction, ending the one of any other
    // language, without waiting for its pipeline to load. Fails only for an unsupported
    // language or an installation that setup has not finished.
    Outcome<void> PrepareEngine(const std::string& language);
    // Stops a running redaction; does nothing when none runs.
    void CancelRedaction();
    // How many workers the pipeline of the engines started from now on runs on; 0, as
    // before any call, lets the engine take one for each core, as free memory allows.
    void SetWorkers(std::size_t count);
    // What the engine tells of the document at `path` before it is redacted: the language
    // it looks written in and why a redaction would refuse it. Nothing is told while
    // another long operation runs: a guess only preselects a choice and a refusal is told
    // again by the redaction, so it never makes anyone wait.
    DocumentCheck CheckDocument(const process::Context& context, const std::string& path);
    // Writes the open copy anew from the document, the run's findings and `decisions`
    // (the JSON text of {"keep": [...], "also": [{"value", "kind"}]}, or "" for none) with
    // the engine's light call, which loads no pipeline; the new copy replaces the pending
    // one, and the answer is the engine's review of it. Values travel only in the answer.
    // `setPlaceholders`, when given, is the placeholder table of the set: a copy numbered
    // with its set keeps its placeholders and numbers added values after the set's, and
    // the table grows by them.
    Outcome<nlohmann::json> ReviewRedaction(const process::Context& context, const std::string& decisions,
                                            std::string* setPlaceholders = nullptr);
    // The standing list's text (value_lists.hpp), which every redaction and review applies
    // beneath the document's own decisions; a new redaction follows a change, the waiting
    // copies stay as they were made. Never waits for a running operation.
    Outcome<std::string> ValueListText(ValueList list);
    Outcome<void> SetValueList(ValueList list, const std::string& text);
    // Publishes the open copy at `path` without ever replacing a file; returns the saved
    // absolute path. The copy then no longer waits.
    Outcome<std::string> SaveRedactedFile(const process::Context& context, const std::string& path);
    // Publishes every waiting copy in `folder` under its proposed name, made free with
    // " (2)", " (3)"... as needed, in the order the documents were redacted. A document
    // named in `subfolders` has its copy in that relative folder below `folder`, created as
    // needed, so the set's tree survives. A copy that cannot be saved keeps waiting and
    // says why; the others are saved all the same.
    Outcome<std::vector<SavedCopy>> SaveAll(const process::Context& context, const std::string& folder,
                                            const std::map<std::string, std::string>& subfolders = {});
    // Publishes the open copy's findings (the run's, whatever a review decided since) at
    // `path` as saving publishes the copy: mode 0600, never over an existing file.
    Outcome<std::string> SaveFindings(const process::Context& context, const std::string& path);
    // Drops every waiting copy, waiting for a running long operation first.
    void DiscardRedaction();
    // What a host that ended abruptly left: the run folders, with their findings, and the
    // transient files of saves that no live process holds. Each program calls it as it starts.
    void RemoveLeftovers();

    // --- Steps of the operations above, used across this module's files and by tests ---

    std::filesystem::path uv() const;
    std::filesystem::path python() const;
    // Where a save notes its transient file before creating it.
    std::filesystem::path transientRecords() const;
    void progress(const std::string& stage, int percent) const;
    // The report that adds a download's bytes to the step `stage`; `size` is the known
    // size, which wins over the one the server announces.
    ByteReport byteProgress(const std::string& stage, int percent, std::optional<std::uint64_t> size = {}) const;
    // Writes the embedded engine tree into root/engine (folders 0700, new files 0600).
    std::expected<void, std::error_code> extractSources() const;
    // The quick installation test: imports the engine's packages and finds the pipelines;
    // fails with a sentence for the user that says what is missing or damaged.
    Outcome<void> probe(const process::Context& context) const;
    // Removes the waiting copies' folders; the caller holds `operation`.
    void discardRedaction();
    // Publishes the copy at `destination`; the caller holds `operation`. The copy then no
    // longer waits, and the saved path is the one RevealDocument shows.
    Outcome<std::string> publishCopy(const process::Context& context, const PendingCopy& copy,
                                     const std::filesystem::path& destination);
    // Writes `copy` anew from its document, its findings, `chosen` and the standing lists,
    // as ReviewRedaction does; the caller holds `operation`.
    Outcome<nlohmann::json> review(const process::Context& context, PendingCopy& copy, nlohmann::json chosen,
                                   std::string* setPlaceholders);
    // True when the ready marker is a regular file holding exactly the current marker.
    bool markerIsCurrent() const;

    // Setup steps without locking (setup.cpp, download.cpp).
    Outcome<void> setup(const process::Context& context);
    Outcome<void> runUV(const process::Context& context, const std::vector<std::string>& arguments);
    Outcome<void> installUV(const process::Context& context, const ByteReport& report = {});
    // The probe, the engine files and the engine's own --verify, which loads every pipeline.
    Outcome<void> verifyInstallation(const process::Context& context);
    // Asks the warm engine of `language` (started when there is none, or of another
    // language, or it has ended) one request line (engine_request.hpp); one that dies
    // before answering is replaced once. The answer: the JSON object, or the sentence of
    // its "error" or of the run's failure.
    Outcome<nlohmann::json> askEngine(const process::Context& context, const std::string& language,
                                      const std::string& request, const WarmEngine::OnProgress& onProgress = {});
    // Makes `warm` the running engine of `language`, in place of one of another language
    // or one that has ended; true when it started a new one. The caller holds `warmth`.
    bool keepWarm(const std::string& language);

private:
    const std::filesystem::path root;
    const Emit emit;
    std::mutex operation;  // one long operation at a time; Status and the discard wait
    std::mutex state;      // only around reads and writes of cancel, lastOutput and which copies wait
    std::function<void()> cancel;            // guarded by state
    std::function<void()> cancelRedaction;   // guarded by state
    std::string lastOutput;                  // guarded by state
    PendingCopies copies;  // guarded by operation; copies come and go under state too
    const CodeHost codeHost;
    std::mutex warmth;                  // around the warm engine's use and replacement
    std::unique_ptr<WarmEngine> warm;   // guarded by warmth; at most one pipeline loaded
    std::size_t workers = 0;            // guarded by warmth
};

}  // namespace engine
