#!/bin/sh
# Runs a window test on a virtual X display of its own, so it can make an OpenGL context.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "no display server: xvfb-run is not installed"
  exit 0
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$@"
