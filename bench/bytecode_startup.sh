#!/usr/bin/env bash
# Start-up cost of the engine's bytecode policies, on one short document: the engine tree is
# written afresh before every run, as the host does before each redaction.
#   cache kept         bytecode read and written (what a private umask would keep)
#   no writing, warm   -B over packages compiled beforehand (setup compiles them at install)
#   no writing, cold   -B with nothing compiled: every module compiled at every start
# Usage: bench/bytecode_startup.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-system-packages.sh hyperfine
bash scripts/engine-env.sh
python=build/engine-env/bin/python
work=build/bench/bytecode
rm -rf "$work" && mkdir -p "$work/engine" "$work/warm" "$work/cold"
printf 'Anna Meier met John Smith in Vienna on 12 March 2024.\n' > "$work/letter.txt"

# -X pycache_prefix keeps each policy's bytecode in a folder of its own.
run() { echo "$python -I $1 -X pycache_prefix=$work/$2 $work/engine/bridge.py $work/letter.txt en $work/out.txt"; }
extract="rm -rf $work/engine $work/out.txt && cp -r python $work/engine && find $work/engine -name __pycache__ -prune -exec rm -rf {} +"
eval "$extract" && $(run "" warm) >/dev/null

hyperfine --warmup 1 --runs 10 --prepare "$extract; rm -rf $work/cold/*" \
  --command-name "cache kept" "$(run "" warm)" \
  --command-name "no writing, warm" "$(run -B warm)" \
  --command-name "no writing, cold" "$(run -B cold)"
