#!/usr/bin/env bash
# Builds the application and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-system-packages.sh
echo "Building the application into build/…"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j "$(nproc)"

exec build/deza-redact
