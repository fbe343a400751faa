#!/usr/bin/env bash
# Takes the README's pictures, docs/screenshots/*.png, afresh. The end-to-end tests that take
# them run the test build as a user has the program: installed in /usr, where About finds the
# licence file and the user guide, and with the home folder /home/anna. Both are overlays that
# only this run sees, so the machine keeps nothing of them. Run as root.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-system-packages.sh
bash scripts/engine-env.sh
bash scripts/build-e2e.sh

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/pictures"
unshare --mount --propagation private bash -s "$scratch" <<'EOF_RUN'
set -euo pipefail
scratch=$1
for folder in /usr /home; do
  mkdir -p "$scratch/layers$folder/changes" "$scratch/layers$folder/work"
  mount -t overlay overlay \
    -o "lowerdir=$folder,upperdir=$scratch/layers$folder/changes,workdir=$scratch/layers$folder/work" "$folder"
done
install -D build/e2e/deza-redact /usr/bin/deza-redact
install -D -m 644 packaging/copyright /usr/share/doc/deza-redact/copyright
install -D -m 644 README.md /usr/share/doc/deza-redact/README.md
DEZA_BUILD_DIR=build/e2e DEZA_APP=/usr/bin/deza-redact DEZA_USER_HOME=/home/anna \
  DEZA_SCREENSHOTS="$scratch/pictures" build/engine-env/bin/python -m pytest -q -p no:cacheprovider \
  tests/e2e/test_first_use.py tests/e2e/test_review.py tests/e2e/test_sets.py
EOF_RUN
cp "$scratch"/pictures/*.png docs/screenshots/
echo "The pictures in docs/screenshots/ are new: $(cd "$scratch/pictures" && echo *.png)"
