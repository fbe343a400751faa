#pragma once

#include <span>
#include <string_view>

#include <webkit2/webkit2.h>

#include "embed/tree_entry.hpp"

namespace shell::gtk {

// The page's own URI scheme and its root address.
inline constexpr char pageScheme[] = "deza";
inline constexpr char pageAddress[] = "deza://app/";

// The content type served for a file, from its extension.
std::string_view contentType(std::string_view path);

// Serves `tree` at the root of the page scheme in `context`; "/" is index.html. The tree
// must outlive the context.
void registerPageScheme(WebKitWebContext* context, std::span<const embed::TreeEntry> tree);

}  // namespace shell::gtk
