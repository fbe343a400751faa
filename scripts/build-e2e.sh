#!/usr/bin/env bash
# Builds build/e2e, the end-to-end tests' build of the real program and page: it allows
# automation and trusts the stand-in release files written here, which the tests serve on the
# build's loopback origin.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/logged.sh

mkdir -p build/e2e
python3 tests/e2e/stand_in_release.py build/e2e/release http://127.0.0.1:38472 > build/e2e/options.txt
mapfile -t e2e_options < build/e2e/options.txt
cmake -S . -B build/e2e -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEZA_AUTOMATION=ON "${e2e_options[@]}" >/dev/null
built build/e2e deza-redact drag_source
