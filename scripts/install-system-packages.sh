#!/usr/bin/env bash
# Debian packages needed to build the host and run every test. Idempotent: only missing packages are fetched.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git dpkg-dev
  python3 python3-venv python3-dev
  libgtest-dev libgmock-dev
  libcurl4-openssl-dev libssl-dev libarchive-dev nlohmann-json3-dev
  libcpp-httplib-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev
  xvfb xauth xdotool x11-utils webkit2gtk-driver imagemagick desktop-file-utils
)
# The page is built with Node.js and tested in Chromium. Debian's nodejs/npm are installed
# only when missing, so a newer Node.js already on the machine stays in use.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi
packages+=(chromium)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
