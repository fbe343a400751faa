#pragma once

#include <csignal>
#include <thread>

#include "process/context.hpp"

namespace cli {

// Turns SIGINT, SIGTERM and SIGHUP (a closed terminal) into a cancel of a context for as
// long as it lives. Construct it before any other thread starts: it blocks the signals in
// the calling thread, and threads inherit that mask (children get a clean one from
// process::Command). Ending it wakes the watcher at once; nothing is polled.
class SignalWatcher {
public:
    // Throws std::system_error when the kernel cannot hand out the descriptors.
    explicit SignalWatcher(process::Context context);
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;
    ~SignalWatcher();

private:
    int signals = -1;  // signalfd of the watched signals
    int wake = -1;     // eventfd that ends the watcher
    std::thread watcher;
};

}  // namespace cli
