#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <vector>

namespace shell::gtk {

// The folder for the lock and the hand-over socket: $XDG_RUNTIME_DIR when it is an
// existing absolute folder, else the system's temporary folder.
std::filesystem::path instanceFolder();

// The claim of being the one running instance: an exclusive lock on "<id>.lock" and a
// socket "<id>.sock" on which later launches hand over their arguments and working folder.
// The running instance reads and drops them. The lock file is never deleted, so every
// launch locks the same file.
class SingleInstance {
public:
    // Takes the lock, or finds it held. Fails only when the lock file cannot be opened.
    static std::expected<SingleInstance, std::string> claim(const std::filesystem::path& folder, const std::string& id);

    SingleInstance(SingleInstance&& other) noexcept;
    SingleInstance& operator=(SingleInstance&&) = delete;
    SingleInstance(const SingleInstance&) = delete;
    ~SingleInstance();

    // False when another process holds the lock.
    bool first() const { return held; }
    // For a later launch: passes the arguments and the working folder to the running
    // instance. Best effort: an instance still starting may not listen yet.
    void handOver(const std::vector<std::string>& arguments) const;
    // For the first: the listening socket (or -1), to be watched by the main loop.
    int listeningSocket() const { return listener; }
    // Reads one hand-over from the listening socket: the JSON text that arrived so far
    // (empty when no launch was waiting).
    std::string acceptHandOver() const;

private:
    SingleInstance(int lockFd, bool held, int listener, std::filesystem::path socket);

    int lockFd = -1;
    bool held = false;
    int listener = -1;
    std::filesystem::path socket;
};

}  // namespace shell::gtk
