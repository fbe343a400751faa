#!/usr/bin/env bash
# Installs the Debian packages needed to build the host and run every test, and any named as
# arguments, then checks that every program the build and the tests run is on PATH.
# Idempotent: only missing packages are fetched. apt's output goes to build/system-packages.log.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/logged.sh

# Every program the build, the tests or the window run, with the Debian package it comes from.
# Each package is installed, and a program still missing afterwards stops scripts/test.sh here,
# by name, rather than the step that runs it many minutes later.
programs=(
  c++:build-essential cmake:cmake ctest:cmake ninja:ninja-build pkg-config:pkg-config git:git
  python3:python3
  # The Debian package: cpack has dpkg-shlibdeps find the libraries' packages in the files
  # that `file` reports as programs.
  cpack:cmake dpkg-shlibdeps:dpkg-dev file:file dpkg-deb:dpkg desktop-file-validate:desktop-file-utils
  # The package test has lintian check the built package.
  lintian:lintian
  # The window and end-to-end tests under Xvfb.
  Xvfb:xvfb xdotool:xdotool xprop:x11-utils xwininfo:x11-utils WebKitWebDriver:webkit2gtk-driver
  convert:imagemagick import:imagemagick
  # The reveal's window tests run a private session bus with a stand-in file manager on it.
  dbus-daemon:dbus-daemon
  # The ThreadSanitizer tests run with address randomisation lowered.
  setarch:util-linux
  # The page is built with Node.js and tested in Chromium.
  node:nodejs npm:npm chromium:chromium
  # The PDF tests have LibreOffice, Chromium and Ghostscript make their PDFs, and poppler
  # read the redacted copies back.
  soffice:libreoffice-writer ps2pdf:ghostscript pdftotext:poppler-utils pdfinfo:poppler-utils pdftoppm:poppler-utils
)
# Libraries and headers the build links, what the engine's test environment is made with, and
# helpers for running things by hand.
packages=(
  python3-venv python3-dev
  libgtest-dev libgmock-dev
  libcurl4-openssl-dev libssl-dev libarchive-dev nlohmann-json3-dev
  libcpp-httplib-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev
  # xvfb-run, for starting the window by hand without a display, needs it.
  xauth
)
for entry in "${programs[@]}"; do
  program=${entry%%:*}
  # Debian's Node.js is installed only where none is on PATH, so a newer one already on the
  # machine stays in use.
  if [[ $program == node || $program == npm ]] && command -v "$program" >/dev/null; then
    continue
  fi
  packages+=("${entry#*:}")
done
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  log=build/system-packages.log
  echo "Installing system packages (first run only; the output goes to $log)…"
  mkdir -p build
  : >"$log"
  export DEBIAN_FRONTEND=noninteractive
  logged "$log" apt-get update
  logged "$log" apt-get install -y --no-install-recommends "${missing[@]}"
fi

absent=()
for entry in "${programs[@]}"; do
  command -v "${entry%%:*}" >/dev/null || absent+=("${entry%%:*} (Debian package ${entry#*:})")
done
if ((${#absent[@]})); then
  echo "These programs, which the build or the tests run, are not on PATH after the install:" >&2
  printf '  %s\n' "${absent[@]}" >&2
  echo "Install their packages, or correct their entries in scripts/install-system-packages.sh." >&2
  exit 1
fi
