#!/usr/bin/env bash
# Installs everything the tests need (Debian packages, the engine's Python environment with
# its stand-in language pipelines, the page's npm packages) and runs every test of the project.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
bash scripts/install-system-packages.sh
bash scripts/engine-env.sh

echo "== document engine (pytest)"
build/engine-env/bin/python -m pytest -q

echo "== page (Vitest, then Chromium against the built page)"
# Installed and built once; the build folders below reuse both while their inputs stand.
cmake -P cmake/build_page.cmake
(cd frontend && npm test && npm run test:browser)

echo "== engine host (GoogleTest)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
# Testing is switched on explicitly: scripts/run.sh configures the same folder without it.
cmake --build build -j "$jobs"
ctest --test-dir build --no-tests=error --output-on-failure -j "$jobs"

echo "== window under Xvfb (WebKitWebDriver, xdotool)"
# A test build that lets WebKitWebDriver drive the window and serves a stand-in page.
cmake -S . -B build/shell -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEZA_AUTOMATION=ON \
  -DDEZA_PAGE_DIR="$PWD/tests/shell/page" >/dev/null
cmake --build build/shell -j "$jobs" --target deza-redact drag_source file_manager
DEZA_BUILD_DIR=build/shell build/engine-env/bin/python -m pytest -q tests/shell

echo "== the program end to end under Xvfb, and its Debian package"
# A test build of the real program and page that trusts the stand-in release files written
# here; the tests serve them on the build's loopback origin.
mkdir -p build/e2e
python3 tests/e2e/stand_in_release.py build/e2e/release http://127.0.0.1:38472 > build/e2e/options.txt
mapfile -t e2e_options < build/e2e/options.txt
cmake -S . -B build/e2e -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEZA_AUTOMATION=ON "${e2e_options[@]}" >/dev/null
cmake --build build/e2e -j "$jobs" --target deza-redact drag_source
cpack -G DEB --config build/CPackConfig.cmake >/dev/null
DEZA_BUILD_DIR=build/e2e build/engine-env/bin/python -m pytest -q tests/e2e

echo "== engine host under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDEZA_SANITIZE=address,undefined -DBUILD_TESTING=ON >/dev/null
cmake --build build-asan -j "$jobs" --target host_tests
ctest --test-dir build-asan --no-tests=error --output-on-failure -j "$jobs"

echo "== locks and cancellation under ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDEZA_SANITIZE=thread -DBUILD_TESTING=ON >/dev/null
cmake --build build-tsan -j "$jobs" --target host_tests
# ThreadSanitizer cannot map its shadow memory under high address randomisation on some kernels.
setarch "$(uname -m)" -R ctest --test-dir build-tsan --no-tests=error --output-on-failure -j "$jobs" \
  -R '(ContextTest|CommandTest|ManagerLockTest|SetupCancelTest|RunFolderTest|ExtractTest|CliSignalTest)\.'
