cmake_minimum_required(VERSION 3.25)
# Turns a folder tree into a C++ source file holding every folder and file, folders before
# their contents, so the executable can serve or write it out byte for byte. Runs on every
# build: the folder may be filled by another build step, so its contents are only known now.
# Usage: cmake -DSOURCE=<folder> -DPREFIX=<top folder name or empty> -DOUTPUT=<file.cpp>
#              -DHEADER=<header to include> -DFUNCTION=<qualified function name> -P embed_tree.cmake
# With PREFIX "python" the folder itself is the entry "python" and its files are
# "python/…"; with an empty PREFIX the entries are the paths inside the folder.
foreach(name SOURCE OUTPUT HEADER FUNCTION)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "embed_tree.cmake needs -D${name}=")
  endif()
endforeach()

set(files "")
if(IS_DIRECTORY ${SOURCE})
  file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*)
  list(FILTER files EXCLUDE REGEX "(^|/)__pycache__/|\\.pyc$")
  list(SORT files)
else()
  message(WARNING "${SOURCE} does not exist; embedding an empty tree")
endif()

# Paths, sizes and times of every file: when they match the last run, the source stands.
set(signature "${SOURCE}|${PREFIX}|${HEADER}|${FUNCTION}")
foreach(file IN LISTS files)
  file(SIZE ${SOURCE}/${file} size)
  file(TIMESTAMP ${SOURCE}/${file} time "%s")
  string(APPEND signature "|${file}:${size}:${time}")
endforeach()
string(SHA256 signature "${signature}")
if(EXISTS ${OUTPUT} AND EXISTS ${OUTPUT}.signature)
  file(READ ${OUTPUT}.signature previous_signature)
  if(previous_signature STREQUAL signature)
    return()
  endif()
endif()

set(arrays "")
set(entries "")
set(seen_folders "")
if(PREFIX)
  string(APPEND entries "    {\"${PREFIX}\", true, {}},\n")
  set(seen_folders "${PREFIX}")
endif()
set(index 0)
foreach(file IN LISTS files)
  if(PREFIX)
    set(path "${PREFIX}/${file}")
  else()
    set(path "${file}")
  endif()
  # Folders on the way to this file that have not been listed yet.
  get_filename_component(folder ${path} DIRECTORY)
  set(chain "")
  while(folder AND NOT folder STREQUAL PREFIX AND NOT folder IN_LIST seen_folders)
    list(PREPEND chain ${folder})
    list(APPEND seen_folders ${folder})
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
  foreach(folder IN LISTS chain)
    string(APPEND entries "    {\"${folder}\", true, {}},\n")
  endforeach()

  file(READ ${SOURCE}/${file} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # A trailing NUL keeps empty files legal as arrays; the view's size leaves it out.
  string(APPEND arrays "const unsigned char file${index}[] = {${bytes}0};\n")
  string(APPEND entries
    "    {\"${path}\", false, {reinterpret_cast<const char*>(file${index}), ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()

string(REGEX MATCH "^(.*)::([^:]+)$" qualified "${FUNCTION}")
set(namespace "${CMAKE_MATCH_1}")
set(function "${CMAKE_MATCH_2}")
if(entries STREQUAL "")
  set(table "std::span<const embed::TreeEntry> ${function}() { return {}; }")
else()
  set(table "const embed::TreeEntry entries[] = {
${entries}};

}  // namespace

std::span<const embed::TreeEntry> ${function}() { return entries; }")
endif()
if(entries STREQUAL "")
  set(body "${table}")
else()
  set(body "namespace {

${arrays}
${table}")
endif()

set(source "// Generated from ${SOURCE} by cmake/embed_tree.cmake; do not edit.
#include \"${HEADER}\"

namespace ${namespace} {

${body}

}  // namespace ${namespace}
")

# Rewriting an unchanged file would rebuild the library for nothing.
set(previous "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
endif()
if(NOT previous STREQUAL source)
  file(WRITE ${OUTPUT} "${source}")
endif()
file(WRITE ${OUTPUT}.signature "${signature}")
