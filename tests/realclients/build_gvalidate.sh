#!/usr/bin/env bash
# Builds GRBL's parser (gvalidate) into OUTPUT_DIR from the grbl-validate tool folder, or exits 77
# (skipped) with the reason when the folder is not there.
# Usage: build_gvalidate.sh TOOL_DIR OUTPUT_DIR
set -euo pipefail
tool=$1 out=$2
if [ ! -x "$tool/build.sh" ]; then
    echo "grbl-validate is not at $tool (../shared/tools beside the source folder): GRBL checks skipped" >&2
    exit 77
fi
"$tool/build.sh" "$out"
