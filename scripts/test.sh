#!/usr/bin/env bash
# Installs everything the tests need (Debian packages, the engine's Python environment with
# its stand-in language pipelines, the page's npm packages) and runs every test of the project.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/logged.sh

jobs=$(nproc)
bash scripts/install-system-packages.sh
bash scripts/engine-env.sh

echo "== document engine (pytest)"
build/engine-env/bin/python -m pytest -q

echo "== the scripts' quiet builds and test runs (pytest)"
build/engine-env/bin/python -m pytest -q tests/scripts

echo "== page (Vitest, then Chromium against the built page)"
# Installed and built once; the build folders below reuse both while their inputs stand.
cmake -P cmake/build_page.cmake
(cd frontend && npm test && npm run test:browser)

echo "== engine host (GoogleTest)"
# build/ is the tests' own folder: scripts/run.sh builds the program in build-release/.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
built build
tested build -j "$jobs"

echo "== window under Xvfb (WebKitWebDriver, xdotool)"
# A test build that lets WebKitWebDriver drive the window and serves a stand-in page.
cmake -S . -B build/shell -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEZA_AUTOMATION=ON \
  -DDEZA_PAGE_DIR="$PWD/tests/shell/page" >/dev/null
built build/shell deza-redact drag_source file_manager
DEZA_BUILD_DIR=build/shell build/engine-env/bin/python -m pytest -q tests/shell

echo "== the program end to end under Xvfb, and its Debian package"
bash scripts/build-e2e.sh
logged build/cpack.log cpack -G DEB --config build/CPackConfig.cmake
DEZA_BUILD_DIR=build/e2e build/engine-env/bin/python -m pytest -q tests/e2e

echo "== engine host under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDEZA_SANITIZE=address,undefined -DBUILD_TESTING=ON >/dev/null
built build-asan host_tests
tested build-asan -j "$jobs"

echo "== locks and cancellation under ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDEZA_SANITIZE=thread -DBUILD_TESTING=ON >/dev/null
built build-tsan host_tests
# ThreadSanitizer cannot map its shadow memory under high address randomisation on some kernels.
setarch "$(uname -m)" -R bash -c '. scripts/logged.sh && tested "$@"' tested build-tsan -j "$jobs" \
  -R '(ContextTest|CommandTest|ManagerLockTest|SetupCancelTest|RunFolderTest|ExtractTest|CliSignalTest)\.'
