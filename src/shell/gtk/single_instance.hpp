#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace shell::gtk {

// The folder for the lock and the hand-over socket, which only this user may write to:
// `runtime` ($XDG_RUNTIME_DIR, may be null) when it is such a folder, else "<name>-<uid>" in
// `temporary`, made when missing. Fails when that one is not ours alone either (a link,
// another owner, open to others), since whoever can write there can plant a lock or a
// listener for our launches.
std::expected<std::filesystem::path, std::string> instanceFolder(const char* runtime,
                                                                 const std::filesystem::path& temporary,
                                                                 const std::string& name);
// The same from this process's environment.
std::expected<std::filesystem::path, std::string> instanceFolder(const std::string& name);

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
    // instance. Fails when none listens, or when the listener is another user's.
    std::expected<void, std::string> handOver(const std::vector<std::string>& arguments) const;
    // For the first: the listening socket (or -1), to be watched by the main loop.
    int listeningSocket() const { return listener; }
    // Reads one hand-over from the listening socket: the JSON text of a launch that has
    // connected, waited for at most a second (empty when no launch was waiting).
    std::string acceptHandOver() const;

private:
    SingleInstance(int lockFd, bool held, int listener, std::filesystem::path socket);

    int lockFd = -1;
    bool held = false;
    int listener = -1;
    std::filesystem::path socket;
};

// What a launch does about the single instance.
struct Launch {
    // The running instance has this launch's arguments, so this launch ends here.
    bool handedOver = false;
    // Otherwise the claim this launch holds as the running instance, or none when it could
    // not be had safely: then the launch goes on without one, for `problem`.
    std::optional<SingleInstance> instance{};
    std::string problem{};
};

// Claims the single instance in `folder`, or hands `arguments` over to the one running.
// A launch that can do neither still goes on: a window of its own is better than none.
Launch launch(const std::expected<std::filesystem::path, std::string>& folder, const std::string& id,
              const std::vector<std::string>& arguments);

}  // namespace shell::gtk
