#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Without a display it converts the
# bundled example drill file with tornel-cli instead and prints the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/tornel "$@"
fi
echo "No display is available, so the window cannot open. Instead, tornel-cli turns the example"
echo "drill file examples/board.drl into a drilling program (Cyrillic comments shown in UTF-8):"
echo
build/src/cli/tornel-cli drill examples/board.drl | iconv -f WINDOWS-1251 -t UTF-8
