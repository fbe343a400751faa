#!/usr/bin/env bash
# Creates build/engine-env: a venv with the engine's pinned packages, pytest, and the five
# stand-in language pipelines installed under the real package names. Re-running it is cheap:
# an existing venv is reused and pip skips what is already installed.
set -euo pipefail
cd "$(dirname "$0")/.."

env_dir=build/engine-env
python=${PYTHON:-python3}
"$python" -c 'import sys; sys.exit(sys.version_info < (3, 11))' ||
  { echo "engine-env needs Python 3.11 or newer" >&2; exit 1; }

[ -x "$env_dir/bin/python" ] || "$python" -m venv "$env_dir"
pip=("$env_dir/bin/python" -m pip install -q --disable-pip-version-check)
"${pip[@]}" -r scripts/engine-requirements.txt -r scripts/test-requirements.txt

# The stand-ins are rebuilt when their pattern data or builder changed since the last install.
stamp="$env_dir/.pipelines-$(cat tests/pipelines/build_pipelines.py tests/pipelines/patterns/*.json | sha256sum | cut -c1-16)"
if [ ! -e "$stamp" ]; then
  rm -rf build/pipelines "$env_dir"/.pipelines-*
  "$env_dir/bin/python" tests/pipelines/build_pipelines.py build/pipelines >/dev/null 2>&1
  "${pip[@]}" --force-reinstall --no-deps build/pipelines/*/dist/*.tar.gz
  touch "$stamp"
fi
