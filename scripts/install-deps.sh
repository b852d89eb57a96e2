#!/usr/bin/env bash
# Installs everything Tornel needs to build, run and test on Debian 12. Safe to run again:
# apt-get skips what is already there, and the locale is generated only when missing.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

build_packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
  libqscintilla2-qt6-dev libcli11-dev libpolyclipping-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-image-formats-plugins
  qt6-translations-l10n
)
test_packages=(
  locales xvfb xauth imagemagick
  python3-ezdxf gerbv hp2xx hyperfine admesh python3-stl python3-pil openscad libgl1-mesa-dri
  clang-14 libclang-rt-14-dev
  help2man desktop-file-utils dpkg-dev
)

need=()
for p in "${build_packages[@]}" "${test_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || need+=("$p")
done
# rs274 (LinuxCNC's stand-alone interpreter) reads our programs as a real controller would.
# Without --no-install-recommends it drags in a real-time kernel.
rs274_missing=0
command -v rs274 >/dev/null 2>&1 || rs274_missing=1

if [ ${#need[@]} -gt 0 ] || [ $rs274_missing -eq 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  if [ ${#need[@]} -gt 0 ]; then
    $SUDO apt-get install -y -qq "${need[@]}"
  fi
  if [ $rs274_missing -eq 1 ]; then
    $SUDO apt-get install -y -qq --no-install-recommends linuxcnc-uspace
  fi
fi

# The number tests run under a German locale (decimal comma) and must find it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $SUDO sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
