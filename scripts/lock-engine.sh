#!/usr/bin/env bash
# Regenerates scripts/engine-lock.txt: every package that the pins of
# scripts/engine-requirements.txt pull in, pinned with the SHA-256 of each binary wheel,
# resolved once for Python 3.12 on every platform the application ships for. Setup installs
# exactly this file with --require-hashes and binary wheels only, so run this after every
# change of a pin and commit both files together (a host test compares them).
set -euo pipefail
cd "$(dirname "$0")/.."

tools=build/lock-tools
python=${PYTHON:-python3}
[ -x "$tools/bin/uv" ] || { "$python" -m venv "$tools" && "$tools/bin/python" -m pip install -q --disable-pip-version-check uv==0.13.15; }
uv=("$tools/bin/uv" --no-config)

# A universal resolution keeps platform-specific packages behind environment markers, and
# its hashes cover the wheels of every platform.
"${uv[@]}" pip compile --quiet --universal --python-version 3.12 --generate-hashes --only-binary :all: \
  --no-header --output-file scripts/engine-lock.txt scripts/engine-requirements.txt

# Every target must find a binary wheel for every locked package, at the oldest system
# release it supports (the macOS x86-64 build runs from 10.13 on).
check=$(mktemp)
trap 'rm -f "$check"' EXIT
for target in x86_64-unknown-linux-gnu:- aarch64-unknown-linux-gnu:- x86_64-apple-darwin:10.13 \
              aarch64-apple-darwin:11.0 x86_64-pc-windows-msvc:-; do
  platform=${target%%:*} release=${target#*:}
  [ "$release" = - ] && release=
  MACOSX_DEPLOYMENT_TARGET=$release "${uv[@]}" pip compile --quiet --python-platform "$platform" \
    --python-version 3.12 --only-binary :all: --no-header --output-file "$check" scripts/engine-lock.txt ||
    { echo "lock-engine: no complete set of binary wheels for $platform" >&2; exit 1; }
done
