/*
 * Installs the private document engine under root and marks it ready. Setup admits one run at a
 * time, publishes a cancel function for CancelSetup and hands the steps to setup, which fetches
 * the tool, Python, the packages and the language wheels in that order. The ready marker is
 * removed first and written only after verifyInstallation succeeds, so an interrupted run leaves
 * none behind. The tool is started through runUV, which gives it a filtered environment.
 */
#include "engine/setup/download.hpp"
#include "engine/setup/engine_lock.hpp"
#include "engine/manager.hpp"
#include "engine/messages.hpp"
#include "engine/paths.hpp"
#include "engine/setup/pins.hpp"
#include "engine/private_files.hpp"
#include "engine/setup/staging.hpp"
#include "process/command.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace engine {
namespace {

constexpr std::array<std::string_view, 5> installationOrder{"en", "de", "es", "fr", "it"};
constexpr char pythonVersion[] = "3.12";
constexpr char modelsVersion[] = "3.8.0";

constexpr char lockName[] = "engine-lock.txt";

// The download address, the staged file and the final removal all build on this name, so they have
// to agree: model "m" gives "m-3.8.0-py3-none-any.whl".
std::string wheelName(std::string_view model) {
    return std::string(model) + "-" + modelsVersion + "-py3-none-any.whl";
}

std::string wheelAddress(const std::string& origin, std::string_view model) {
    return origin + "/explosion/spacy-models/releases/download/" + std::string(model) + "-" + modelsVersion + "/" +
           wheelName(model);
}

std::string wheelUnverified(const std::string& name) {
    return "Could not verify the " + name + " support download. Retry setup.";
}

std::string wheelNotDownloaded(const std::string& name) {
    return "Could not download " + name + " support. Check your internet connection and retry setup.";
}

// The user's own interpreter and installer settings must not steer the private
// installation; proxy, certificate, home and path settings still reach the tool.
bool shieldedFromTool(std::string_view entry) {
    // An entry without '=' is compared whole, since find then returns npos.
    const std::string_view key = entry.substr(0, entry.find('='));
    return key == "VIRTUAL_ENV" || key.starts_with("PYTHON") || key.starts_with("UV_") || key.starts_with("PIP_");
}

// A missing marker counts as removed, as on a first installation.
Outcome<void> removeMarker(const std::filesystem::path& marker) {
    if (::unlink(marker.c_str()) != 0 && errno != ENOENT) {
        return std::unexpected(lastError().message());
    }
    return {};
}

Outcome<void> writeMarker(const std::filesystem::path& marker) {
    const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return std::unexpected(lastError().message());
    }
    std::expected<void, std::error_code> written;
    // The mode given to open applies only to a newly created file, and a marker left from before
    // would keep its old one.
    if (::fchmod(fd, 0600) != 0) {
        written = std::unexpected(lastError());
    } else {
        written = writeAll(fd, readyMarker);
    }
    // An earlier write error is kept over a close error. EINTR is let pass because the data has
    // already been handed over by write.
    if (::close(fd) != 0 && written && errno != EINTR) {
        written = std::unexpected(lastError());
    }
    if (!written) {
        return std::unexpected(written.error().message());
    }
    return {};
}

// The engine's own answer to --verify: one JSON object whose "ready" is true.
bool engineReady(const std::string& output) {
    // Parsing without exceptions turns malformed output into a discarded value, which is not an
    // object. A "ready" of 1 or "true" is refused as well, as it is no boolean.
    const auto answer = nlohmann::json::parse(output, nullptr, false);
    if (!answer.is_object()) {
        return false;
    }
    const auto ready = answer.find("ready");
    return ready != answer.end() && ready->is_boolean() && ready->get<bool>();
}

}  // namespace

Outcome<void> Manager::Setup(const process::Context& context) {
    // A second caller is turned away at once instead of queueing behind a run that may take
    // minutes.
    std::unique_lock lock(operation, std::try_to_lock);
    if (!lock.owns_lock()) {
        return std::unexpected(messages::wait);
    }
    const process::Context setupContext = context.withCancel();
    {
        // CancelSetup may run on another thread, so the function is set, called and cleared under
        // state. It holds its own copy of the context.
        std::lock_guard guard(state);
        cancel = [setupContext] { setupContext.cancel(); };
    }
    // Setup takes the marker away first, so a repair that fails (offline, say) would leave a
    // working installation unusable: such an installation gets its marker back once it
    // verifies again.
    const bool repairing = markerIsCurrent();
    Outcome<void> result = setup(setupContext);
    // A cancel that arrives after the last step still wins: the user asked to stop and
    // is told so, even though the installation may already be complete.
    if (setupContext.ended()) {
        result = std::unexpected("Setup cancelled. You can resume it at any time.");
    }
    // Has to follow the ended() check above, or a run that finished would read as cancelled.
    setupContext.cancel();
    // Checks with the caller's context, because setupContext has been cancelled by now. The failed
    // result is still returned, even when the marker comes back.
    if (!result && repairing && verifyInstallation(context)) {
        (void)writeMarker(clean(root / "ready"));
    }
    {
        std::lock_guard guard(state);
        cancel = nullptr;
    }
    return result;
}

// Calls under the lock, so Setup cannot clear the function midway. Between runs it is empty and
// the call does nothing.
void Manager::CancelSetup() {
    std::lock_guard guard(state);
    if (cancel) {
        cancel();
    }
}

Outcome<void> Manager::setup(const process::Context& context) {
    if (!makeFolderPrivate(root)) {
        return std::unexpected("Could not create the app data folder.");
    }
    // Goes before the first change, so that a crash in a later step cannot leave a marker vouching
    // for a half-changed installation.
    if (auto removed = removeMarker(clean(root / "ready")); !removed) {
        return removed;
    }

    const std::string toolStage = "Downloading setup tools";
    progress(toolStage, 3);
    if (auto installed = installUV(context, byteProgress(toolStage, 3)); !installed) {
        return std::unexpected("Could not download setup tools: " + installed.error());
    }

    progress("Installing private Python runtime", 12);
    struct stat info {};
    // stat follows links, so an interpreter link whose target has gone counts as missing and the
    // environment is created again.
    if (::stat(python().c_str(), &info) != 0) {
        const std::vector<std::string> venv{"venv", "--python", pythonVersion, "--managed-python", clean(root / "environment").string()};
        if (!runUV(context, venv)) {
            return std::unexpected("Could not install Python. Check your internet connection and retry setup.");
        }
    }

    // Everything the tool installs is either hashed in the lock or a pipeline wheel checked
    // here, and binary only: no package builds or runs code of its own while it installs.
    // Bytecode is compiled at install time because the engine never writes any.
    progress("Installing the document engine", 25);
    const std::string engineFailed =
        "Could not install the document engine. Check your internet connection and retry setup.";
    const auto staging = Staging::open(clean(root / "staging"));
    if (!staging) {
        return std::unexpected(engineFailed);
    }
    {
        // This handle is not kept: the lock file lasts until the block closes, by which time the
        // tool has finished reading it.
        const auto lock = staging->put(lockName, engineLock);
        if (!lock || !runUV(context, {"pip", "install", "--python", python().string(), "--require-hashes",
                                      "--only-binary", ":all:", "--compile-bytecode", "-r", lock->path().string()})) {
            return std::unexpected(engineFailed);
        }
    }

    // Each checked wheel stays in the private folder until the whole setup succeeds, so a
    // retry after a later step failed does not download it again; it is checked again first.
    for (std::size_t place = 0; place < installationOrder.size(); ++place) {
        // Each code in installationOrder must be known to language, since the result is
        // dereferenced unchecked.
        const Language row = *language(installationOrder[place]);
        const std::string name(row.Name);
        const std::string stage = "Downloading " + name + " language support";
        // Five languages give 40, 50, 60, 70 and 80, leaving room below the 95 of the final check.
        const int percent = 40 + 10 * static_cast<int>(place);
        progress(stage, percent);
        const auto wheel = std::ranges::find(codeHost.wheels, row.Model, &Wheel::Model);
        if (wheel == codeHost.wheels.end()) {
            return std::unexpected(wheelUnverified(name));
        }
        // The cheap size comparison comes first, so bytes of the wrong length are never hashed.
        const auto intact = [&](const std::string& bytes) {
            return bytes.size() == wheel->Size && verified(bytes, wheel->SHA256);
        };
        const std::string file = wheelName(row.Model);
        // A kept wheel that is absent, too long or altered leads to a new download, not to a
        // failure.
        if (const auto kept = staging->kept(file, wheel->Size); !kept || !intact(*kept)) {
            // The pinned size doubles as the download limit. A longer body therefore ends in
            // downloadTooLarge, which is reported as a failed verification and not as a connection
            // problem.
            const auto bytes = fetch(context, wheelAddress(codeHost.origin, row.Model), wheel->Size,
                                     byteProgress(stage, percent, wheel->Size));
            if (!bytes) {
                return std::unexpected(bytes.error() == downloadTooLarge ? wheelUnverified(name)
                                                                         : wheelNotDownloaded(name));
            }
            if (!intact(*bytes)) {
                return std::unexpected(wheelUnverified(name));
            }
            auto staged = staging->put(file, *bytes);
            if (!staged) {
                return std::unexpected(wheelNotDownloaded(name));
            }
            // Without keep the handle would delete the wheel at the end of this block, before the
            // tool reads it below.
            std::move(*staged).keep();
        }
        // The engine's packages are in place already; --no-deps keeps the tool from
        // fetching anything the wheel might name.
        if (!runUV(context, {"pip", "install", "--python", python().string(), "--no-deps", "--compile-bytecode",
                             staging->path(file).string()})) {
            return std::unexpected(wheelNotDownloaded(name));
        }
    }

    progress("Checking the installation", 95);
    if (auto verified = verifyInstallation(context); !verified) {
        return verified;
    }

    if (auto written = writeMarker(clean(root / "ready")); !written) {
        return written;
    }
    // Removed only once the marker is written; any earlier failure leaves the wheels for a retry.
    // Emptying the folder also lets the Staging destructor remove it.
    for (const std::string_view code : installationOrder) {
        staging->remove(wheelName(language(code)->Model));
    }
    progress("Ready to redact", 100);
    return {};
}

// Serves both a new installation and the repair check in Setup. The last step wants exit status 0
// and a "ready" of true together, so neither a crash after the answer nor a silent exit passes.
Outcome<void> Manager::verifyInstallation(const process::Context& context) {
    if (!probe(context)) {
        return std::unexpected("Installation verification failed. Retry setup to repair it.");
    }
    if (!extractSources()) {
        return std::unexpected("Could not install the document engine files.");
    }
    // Python's -I ignores PYTHON variables and the user's site-packages, so the check sees the
    // private environment alone.
    process::Command verification(python().string(), {"-I", clean(root / "engine" / "bridge.py").string(), "--verify"},
                                  context);
    verification.standardOutput(process::Stream::capture);
    const auto status = verification.run();
    if (!status || *status != 0 || !engineReady(verification.output())) {
        return std::unexpected("Language support verification failed. Retry setup to repair it.");
    }
    return {};
}

Outcome<void> Manager::runUV(const process::Context& context, const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"--no-config", "--no-progress"};
    command.insert(command.end(), arguments.begin(), arguments.end());

    std::vector<std::string> environment;
    // Inherited UV_ entries are dropped before the private ones are added, so no name occurs
    // twice: a user's UV_CACHE_DIR gives way to root's cache folder.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!shieldedFromTool(*entry)) {
            environment.emplace_back(*entry);
        }
    }
    environment.push_back("UV_PYTHON_INSTALL_DIR=" + clean(root / "python").string());
    environment.push_back("UV_CACHE_DIR=" + clean(root / "cache").string());
    environment.push_back("UV_PYTHON_DOWNLOADS=automatic");
    environment.push_back("UV_NO_MODIFY_PATH=1");

    process::Command tool(uv().string(), std::move(command), context);
    tool.environment(std::move(environment));
    const auto status = tool.run();
    // An error here means the tool gave no exit status at all; a nonzero status means it ran and
    // failed.
    if (!status) {
        return std::unexpected(status.error().message());
    }
    if (*status != 0) {
        return std::unexpected("The setup tool ended with status " + std::to_string(*status) + ".");
    }
    return {};
}

}  // namespace engine
