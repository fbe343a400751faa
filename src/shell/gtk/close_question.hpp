#pragma once

#include <functional>
#include <optional>

#include <gtk/gtk.h>

#include "app/shell.hpp"

namespace shell::gtk {

// What closing would lose now; none when nothing. Never waits.
using CurrentQuestion = std::function<std::optional<app::CloseQuestion>()>;

// Asks `question` in a modal message dialog over `window` and returns at once; agreeing
// destroys the window, Cancel or Escape leaves it open, and the question's save button
// leaves it open and calls `save`. While it is open, the question follows `current`: it is
// asked anew when that changes, and withdrawn when nothing would be lost. The dialog goes
// with the window when something else destroys it first. Main thread only.
void askBeforeClosing(GtkWindow* window, const app::CloseQuestion& question, std::function<void()> save,
                      CurrentQuestion current);

}  // namespace shell::gtk
