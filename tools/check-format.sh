#!/usr/bin/env bash
# Fails when a tracked C++ file differs from the layout .clang-format describes; lists the
# places. To mend: clang-format -i on the files named.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc 2>/dev/null || echo 4)" \
    clang-format --style=file --dry-run --Werror
