#!/usr/bin/env bash
# Times the document engine on long documents of every kind with hyperfine and prints the figures.
# Usage: bench/run.sh [PARAGRAPHS]   (default 2000 paragraphs / cues)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-system-packages.sh hyperfine
bash scripts/engine-env.sh
python=build/engine-env/bin/python
docs=build/bench
"$python" bench/generate_documents.py "$docs" "${1:-2000}"

for kind in txt md srt docx; do
  hyperfine --warmup 1 --runs 5 \
    --prepare "rm -f $docs/out.$kind" \
    --command-name "redact long.$kind" \
    "$python -I python/bridge.py $docs/long.$kind en $docs/out.$kind"
done
