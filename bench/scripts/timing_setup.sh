# Sourced by the timing scripts after they set $here: the build folder (first argument, default
# build/ of the checkout), the number of runs (second argument, default 7) and a scratch folder,
# $work, removed when the script ends.
build="${1:-$here/../../build}"
runs="${2:-7}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
