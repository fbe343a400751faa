#include "engine/manager.hpp"

#include <cerrno>
#include <chrono>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/paths.hpp"
#include "process/command.hpp"

namespace engine {

namespace {

constexpr auto probeDeadline = std::chrono::seconds(60);

}  // namespace

Manager::Manager(std::filesystem::path root, Emit emit, CodeHost codeHost)
    : root(clean(root)), emit(std::move(emit)), codeHost(std::move(codeHost)) {}

std::filesystem::path Manager::uv() const { return root / "tools" / "uv"; }

std::filesystem::path Manager::python() const { return root / "environment" / "bin" / "python"; }

void Manager::progress(const std::string& stage, int percent) const {
    if (emit) emit(Progress{stage, percent});
}

bool Manager::markerIsCurrent() const {
    // Never blocks and never follows a link: a FIFO or device planted at this name must
    // not hang the first screen.
    int fd = ::open(clean(root / "ready").c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    std::string content;
    constexpr std::string_view expected = readyMarker;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        char buffer[expected.size() + 1];  // one byte more shows a longer file
        while (content.size() <= expected.size()) {
            ssize_t count = ::read(fd, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) break;
            content.append(buffer, static_cast<std::size_t>(count));
        }
    }
    ::close(fd);
    return content == expected;
}

engine::Status Manager::Status(const process::Context& context) {
    std::lock_guard lock(operation);
    bool ready = markerIsCurrent() && probe(context).has_value();
    return {ready, root.string()};
}

std::string Manager::LastOutput() {
    std::lock_guard lock(state);
    return lastOutput;
}

Outcome<void> Manager::probe(const process::Context& context) const {
    auto names = nlohmann::json::array();
    for (const auto& [code, row] : languages) names.push_back(row.Model);
    std::string program = "import spacy, docx, lxml, phonenumbers, importlib.util; names=" +
                          names.dump() + "; assert all(importlib.util.find_spec(n) for n in names)";

    // -B: the probe reads the bytecode that setup compiled but never writes any.
    process::Command command(python().string(), {"-I", "-B", "-c", program},
                             context.withTimeout(probeDeadline));
    auto status = command.run();
    if (!status) return std::unexpected("The interpreter could not be run: " + status.error().message());
    if (*status != 0)
        return std::unexpected("The interpreter check ended with status " + std::to_string(*status));
    return {};
}

void Manager::discardRedaction() {
    temporaryDirectory.reset();
    pendingOutput.clear();
}

}  // namespace engine
