/*
 * Blocks the watched signals and has a thread read them from a descriptor instead, so that
 * cancelling runs as ordinary code, free of a signal handler's limits. Each signal read cancels
 * the context, and the thread waits on until the destructor writes to the second descriptor.
 */
#include "cli/signal_watcher.hpp"

#include <cerrno>
#include <cstdint>
#include <system_error>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace cli {

namespace {

[[noreturn]] void fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

}  // namespace

SignalWatcher::SignalWatcher(process::Context context) {
    sigset_t watched;
    sigemptyset(&watched);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&watched, signal);
    // Must come before signalfd: an unblocked signal would still take its default action and end
    // the process.
    pthread_sigmask(SIG_BLOCK, &watched, nullptr);
    signals = ::signalfd(-1, &watched, SFD_CLOEXEC);
    if (signals < 0) fail("signalfd");
    wake = ::eventfd(0, EFD_CLOEXEC);
    if (wake < 0) {
        ::close(signals);
        fail("eventfd");
    }
    watcher = std::thread([context, signals = signals, wake = wake] {
        while (true) {
            pollfd entries[] = {{signals, POLLIN, 0}, {wake, POLLIN, 0}};
            if (::poll(entries, 2, -1) < 0 && errno != EINTR) return;
            // Checked first, so a signal that arrives together with the wake-up is ignored.
            if (entries[1].revents) return;
            signalfd_siginfo info;
            if (entries[0].revents && ::read(signals, &info, sizeof info) == sizeof info) context.cancel();
        }
    });
}

SignalWatcher::~SignalWatcher() {
    std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wake, &one, sizeof one);
    // Joined before the descriptors close, as the thread still polls them.
    watcher.join();
    ::close(wake);
    ::close(signals);
}

}  // namespace cli
