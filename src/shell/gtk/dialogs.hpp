#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "app/shell.hpp"
#include "engine/manager.hpp"
#include "process/context.hpp"

namespace shell::gtk {

// GTK 3 matches patterns case-sensitively; "*.docx" becomes "*.[dD][oO][cC][xX]" so that
// Report.DOCX is offered too.
std::string caseInsensitivePattern(const std::string& pattern);

// The window a dialog belongs to, asked on the main thread; null once it has closed.
using WindowLookup = std::function<GtkWindow*()>;

// Shows a native file dialog for the window on the main thread and waits on the calling
// thread (never the main thread) for the choice; none when cancelled, when the window has
// closed or when `context` ends. An open dialog takes several files.
engine::Outcome<std::vector<std::string>> showFileDialog(WindowLookup window, GtkFileChooserAction action,
                                                         const app::FileDialog& dialog,
                                                         const process::Context& context);
// The same for a dialog that chooses one path: "" for none.
engine::Outcome<std::string> showSingleChoiceDialog(WindowLookup window, GtkFileChooserAction action,
                                                    const app::FileDialog& dialog, const process::Context& context);

}  // namespace shell::gtk
