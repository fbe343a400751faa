#include "app/app.hpp"

#include <nlohmann/json.hpp>

#include "app/dialogs.hpp"
#include "app/reveal.hpp"
#include "engine/data_folder.hpp"

namespace app {

App::App(Shell& shell) : shell(shell) {}

App NewApp(Shell& shell) { return App(shell); }

void App::startup(const process::Context& context) { startup(context, engine::dataFolder()); }

void App::startup(const process::Context& context,
                  std::expected<std::filesystem::path, std::string> dataFolder) {
    ctx = context.withCancel();
    cancel = [derived = ctx] { derived.cancel(); };
    dataDirectory = dataFolder ? dataFolder->string() : std::string();
    if (!dataFolder) {
        startupError = dataFolder.error();
        return;
    }
    engine = std::make_unique<engine::Manager>(
        *dataFolder, [this](const engine::Progress& progress) { emitProgress(progress); });
}

void App::shutdown() {
    if (cancel) cancel();
    if (engine) engine->DiscardRedaction();
}

void App::emitProgress(const engine::Progress& progress) {
    shell.emit("setup:progress", nlohmann::json(progress));
}

engine::Outcome<engine::Status> App::Status() {
    if (startupError) return std::unexpected(*startupError);
    return engine->Status(ctx);
}

engine::Outcome<void> App::Setup() {
    if (startupError) return std::unexpected(*startupError);
    return engine->Setup(ctx);
}

void App::CancelSetup() {
    if (engine) engine->CancelSetup();
}

engine::Outcome<std::string> App::SelectDocument() {
    return shell.chooseFile(documentDialog(), ctx);
}

engine::Outcome<std::string> App::SelectOutput(const std::string& documentPath) {
    return shell.chooseSaveFile(saveDialog(documentPath), ctx);
}

engine::Outcome<engine::Result> App::Redact(const std::string& path, const std::string& language) {
    if (startupError) return std::unexpected(*startupError);
    return engine->Redact(ctx, path, language);
}

engine::Outcome<std::string> App::SaveRedactedFile(const std::string& path) {
    if (startupError) return std::unexpected(*startupError);
    return engine->SaveRedactedFile(ctx, path);
}

void App::DiscardRedaction() {
    if (engine) engine->DiscardRedaction();
}

engine::Outcome<void> App::RevealDocument() {
    std::string saved = engine ? engine->LastOutput() : std::string();
    if (saved.empty()) return std::unexpected("Redact a document first.");
    return revealFile(shell, ctx, saved);
}

ProgramInfo App::About() const { return describe(runningExecutable(), dataDirectory); }

engine::Outcome<void> App::OpenUserGuide() const { return openUserGuide(shell, About().UserGuide); }

}  // namespace app
