#!/usr/bin/env bash
# Builds the application and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/logged.sh

bash scripts/install-system-packages.sh
# A folder of its own: scripts/test.sh builds the tests' configuration in build/, and sharing
# one folder would rebuild every object on each switch between the two.
echo "Building the application into build-release/…"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
built build-release

exec build-release/deza-redact
