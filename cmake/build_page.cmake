cmake_minimum_required(VERSION 3.25)
# Installs the page's npm packages and builds frontend/dist, each only when its inputs changed
# since it last ran, whoever asks: scripts/test.sh, or the target `page` of any build folder.
# Each step records a hash of its inputs in node_modules, which `npm ci` empties. Timestamps
# would not do: ninja reruns a step that a new build folder has no record of.
# Usage: cmake [-DNPM=<npm>] -P build_page.cmake
get_filename_component(page_dir ${CMAKE_CURRENT_LIST_DIR}/../frontend ABSOLUTE)
if(NOT NPM)
  find_program(NPM npm)
  if(NOT NPM)
    message(FATAL_ERROR "npm not found: the page (frontend/dist) cannot be built. "
      "Run scripts/install-system-packages.sh.")
  endif()
endif()

# Runs npm with NPM_ARGUMENTS unless OUTPUT exists and the files listed in INPUTS (relative to
# frontend/) are, by name and content, those of its last run, whose hash STAMP holds.
function(page_step)
  cmake_parse_arguments(PARSE_ARGV 0 step "" "STAMP;OUTPUT;MESSAGE" "INPUTS;NPM_ARGUMENTS")
  set(signature "")
  foreach(file IN LISTS step_INPUTS)
    file(SHA256 ${page_dir}/${file} digest)
    string(APPEND signature "${file} ${digest}\n")
  endforeach()
  string(SHA256 hash "${signature}")
  set(recorded "")
  if(EXISTS ${step_STAMP})
    file(READ ${step_STAMP} recorded)
  endif()
  if(recorded STREQUAL hash AND EXISTS ${step_OUTPUT})
    return()
  endif()
  message(STATUS ${step_MESSAGE})
  execute_process(COMMAND ${NPM} ${step_NPM_ARGUMENTS} WORKING_DIRECTORY ${page_dir}
    COMMAND_ERROR_IS_FATAL ANY)
  file(WRITE ${step_STAMP} ${hash})
endfunction()

set(lock package.json package-lock.json)
page_step(MESSAGE "Installing the page's packages"
  INPUTS ${lock}
  STAMP ${page_dir}/node_modules/.deza-installed OUTPUT ${page_dir}/node_modules
  NPM_ARGUMENTS ci --no-audit --no-fund)

# What `npm run build` reads: Vite bundles the page, and tsc checks it with its tests first.
file(GLOB_RECURSE sources RELATIVE ${page_dir} ${page_dir}/src/* ${page_dir}/public/*
  ${page_dir}/tests/* ${page_dir}/browser-tests/*)
list(SORT sources)
page_step(MESSAGE "Building the page"
  INPUTS ${lock} index.html tsconfig.json vite.config.ts vitest.config.ts vitest.browser.config.ts
    ${sources}
  STAMP ${page_dir}/node_modules/.deza-built OUTPUT ${page_dir}/dist/index.html
  # Vite lists each of the some hundred files it writes; its warnings and errors still show.
  NPM_ARGUMENTS run build -- --logLevel warn)
