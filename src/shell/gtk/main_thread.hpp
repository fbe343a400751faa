#pragma once

#include <functional>

namespace shell::gtk {

// Queues `work` for the thread that runs the default main context. Always queued, never
// run in place: once the loop has ended nothing runs off the main thread by accident.
// Work the loop never reaches is freed unrun.
void onMainThread(std::function<void()> work);

}  // namespace shell::gtk
