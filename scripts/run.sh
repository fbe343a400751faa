#!/usr/bin/env bash
# Builds the application and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-system-packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j "$(nproc)"

if [ -x build/deza-redact ]; then
  exec build/deza-redact
fi
cat <<'TEXT'
The desktop window is not built yet. The command-line front end is ready:
  build/deza-redact-cli setup                      install the private runtime and language support
  build/deza-redact-cli status                     tell whether redaction is ready
  build/deza-redact-cli redact DOCUMENT [--language en|de|es|fr|it] [--output PATH]
TEXT
exec build/deza-redact-cli --help
