#pragma once

#include <span>

#include "embed/tree_entry.hpp"

namespace engine {

using TreeEntry = embed::TreeEntry;

// Every folder and file of the engine tree, each folder before its contents; paths begin
// with the top folder "python". Generated at build time from the python/ folder of the
// source tree.
std::span<const TreeEntry> engineTree();

}  // namespace engine
