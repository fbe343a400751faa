#pragma once

#include <functional>

#include <gtk/gtk.h>

#include "app/shell.hpp"

namespace shell::gtk {

// Asks `question` in a modal message dialog over `window` and returns at once; agreeing
// destroys the window, Cancel or Escape leaves it open, and the question's save button
// leaves it open and calls `save`. The dialog goes with the window when something else
// destroys it first. Main thread only.
void askBeforeClosing(GtkWindow* window, const app::CloseQuestion& question, std::function<void()> save);

}  // namespace shell::gtk
