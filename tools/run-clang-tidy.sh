#!/usr/bin/env bash
# Runs the checks of .clang-tidy over src/ with the compile commands of BUILD (after a build:
# the generated headers must be there). Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 4)}
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: build first" >&2; exit 1; }
status=0
run-clang-tidy -p "$build" -j "$jobs" -quiet "$PWD/src/" > "$build/clang-tidy.log" 2>&1 || status=$?
# Only the findings: not the commands run nor the counts of warnings hidden in system headers.
sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" \
    | grep -v -E '^(clang-tidy(-[0-9]+)? |[0-9]+ warnings? (and [0-9]+ errors? )?generated\.|Suppressed [0-9]+ warnings|Use -header-filter|Use -system-headers)' \
    || true
exit "$status"
