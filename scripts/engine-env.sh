#!/usr/bin/env bash
# Creates build/engine-env: a venv with the engine's pinned packages, pytest, and the five
# stand-in language pipelines installed under the real package names. Re-running it is cheap:
# each part is redone only when the files it is made from changed, as a stamp in the venv
# records. pip's output goes to build/engine-env.log.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/logged.sh

env_dir=build/engine-env
log=build/engine-env.log
python=${PYTHON:-python3}
"$python" -c 'import sys; sys.exit(sys.version_info < (3, 11))' ||
  { echo "engine-env needs Python 3.11 or newer" >&2; exit 1; }

hash_of() { cat "$@" | sha256sum | cut -c1-16; }
requirements=(scripts/engine-requirements.txt scripts/test-requirements.txt)
packages_stamp="$env_dir/.packages-$(hash_of "${requirements[@]}")"
# The stand-ins are made with the pinned spaCy from their builder and pattern data.
pipelines_stamp="$env_dir/.pipelines-$(hash_of "${requirements[@]}" tests/pipelines/build_pipelines.py \
  tests/pipelines/patterns/*.json)"
[ -e "$packages_stamp" ] && [ -e "$pipelines_stamp" ] && exit 0

echo "Preparing the engine environment (the output goes to $log)…"
mkdir -p build
: >"$log"
[ -x "$env_dir/bin/python" ] || logged "$log" "$python" -m venv "$env_dir"
pip=("$env_dir/bin/python" -m pip install --disable-pip-version-check)
if [ ! -e "$packages_stamp" ]; then
  logged "$log" "${pip[@]}" -r scripts/engine-requirements.txt -r scripts/test-requirements.txt
  rm -f "$env_dir"/.packages-*
  touch "$packages_stamp"
fi
if [ ! -e "$pipelines_stamp" ]; then
  rm -rf build/pipelines "$env_dir"/.pipelines-*
  logged "$log" "$env_dir/bin/python" tests/pipelines/build_pipelines.py build/pipelines
  logged "$log" "${pip[@]}" --force-reinstall --no-deps build/pipelines/*.whl
  touch "$pipelines_stamp"
fi
