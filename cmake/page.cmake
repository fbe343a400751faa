# The page the shell serves: frontend/dist, built by Vite from frontend/.
# Target `page` installs the page's packages when package-lock.json is newer than the
# installed tree, and rebuilds dist whenever a source of the page changes.

find_program(DEZA_NPM npm)
if(NOT DEZA_NPM)
  message(FATAL_ERROR "npm not found: the page (frontend/dist) cannot be built. "
    "Run scripts/install-system-packages.sh.")
endif()

set(page_dir ${CMAKE_SOURCE_DIR}/frontend)
# npm writes this file on every install, so it is older than the lock file exactly when the
# installed tree is stale, and missing when node_modules is.
set(page_installed ${page_dir}/node_modules/.package-lock.json)
set(page_entry ${page_dir}/dist/index.html)

add_custom_command(OUTPUT ${page_installed}
  COMMAND ${DEZA_NPM} ci --no-audit --no-fund
  COMMAND ${CMAKE_COMMAND} -E touch ${page_installed}
  WORKING_DIRECTORY ${page_dir}
  DEPENDS ${page_dir}/package-lock.json ${page_dir}/package.json
  COMMENT "Installing the page's packages"
  VERBATIM)

file(GLOB_RECURSE page_sources CONFIGURE_DEPENDS ${page_dir}/src/* ${page_dir}/public/*)
add_custom_command(OUTPUT ${page_entry}
  COMMAND ${DEZA_NPM} run build
  WORKING_DIRECTORY ${page_dir}
  DEPENDS ${page_installed} ${page_sources}
    ${page_dir}/index.html ${page_dir}/vite.config.ts ${page_dir}/tsconfig.json
  COMMENT "Building the page"
  VERBATIM)

add_custom_target(page ALL DEPENDS ${page_entry})
