cmake_minimum_required(VERSION 3.25)
# Turns the engine tree (python/) into a C++ source file holding every folder and file,
# folders before their contents, so the executable can write it out byte for byte.
# Usage: cmake -DROOT=<folder holding python/> -DOUTPUT=<file.cpp> -P embed_tree.cmake
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/python/*)
list(FILTER files EXCLUDE REGEX "(^|/)__pycache__/|\\.pyc$")
list(SORT files)

set(arrays "")
set(entries "    {\"python\", true, {}},\n")
set(seen_folders "python")
set(index 0)
foreach(file IN LISTS files)
  # Folders on the way to this file that have not been listed yet.
  get_filename_component(folder ${file} DIRECTORY)
  set(chain "")
  while(NOT folder STREQUAL "python" AND NOT folder IN_LIST seen_folders)
    list(PREPEND chain ${folder})
    list(APPEND seen_folders ${folder})
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
  foreach(folder IN LISTS chain)
    string(APPEND entries "    {\"${folder}\", true, {}},\n")
  endforeach()

  file(READ ${ROOT}/${file} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  # A trailing NUL keeps empty files legal as arrays; the view's size leaves it out.
  string(APPEND arrays "const char file${index}[] = {${bytes}'\\0'};\n")
  string(APPEND entries "    {\"${file}\", false, {file${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()

set(source "// Generated from python/ by cmake/embed_tree.cmake; do not edit.
#include \"engine/engine_tree.hpp\"

namespace engine {
namespace {

${arrays}
const TreeEntry entries[] = {
${entries}};

}  // namespace

std::span<const TreeEntry> engineTree() { return entries; }

}  // namespace engine
")

# Rewriting an unchanged file would rebuild the library for nothing.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
endif()
if(NOT previous STREQUAL source)
  file(WRITE ${OUTPUT} "${source}")
endif()
