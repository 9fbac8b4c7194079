#!/usr/bin/env bash
# Runs every benchmark built into BUILD/bench.
set -euo pipefail
build=${1:-build}
shopt -s nullglob
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b"
done
# The start and its memory against an empty Qt program, under Xvfb.
echo "== start_vs_empty"
bash "$(dirname "$0")/start/start_vs_empty.sh" "$build"
