# The page the shell serves: frontend/dist, built by Vite from frontend/.
# Target `page` runs cmake/build_page.cmake on every build. It installs the page's packages
# and builds dist only when their inputs changed, so a new build folder reuses the page that
# scripts/test.sh or another build folder built.

find_program(DEZA_NPM npm)
if(NOT DEZA_NPM)
  message(FATAL_ERROR "npm not found: the page (frontend/dist) cannot be built. "
    "Run scripts/install-system-packages.sh.")
endif()

add_custom_target(page ALL
  COMMAND ${CMAKE_COMMAND} -DNPM=${DEZA_NPM} -P ${CMAKE_SOURCE_DIR}/cmake/build_page.cmake
  COMMENT "Checking the page"
  VERBATIM)
