#!/usr/bin/env bash
# The program's start against an empty Qt Widgets program that opens the same SQLite file and
# shows a maximised window (empty-program), started in turn under Xvfb, ten pairs, on the busy
# distributor's data at scale 1 and 2: the time to the first mapped window (mapped-time) and the
# peak resident memory (GNU time's %M), medians. Prints "ratio start_vs_empty", "ratio
# start_vs_empty_2x" and "ratio memory_vs_empty"; and, started in the same turns, the same
# empty program showing one line of text (the fonts' own cost, which any window with text
# pays): "ratio start_vs_text", "ratio start_vs_text_2x", "ratio memory_vs_text".
# No window manager: neither window is maximised (the program's keeps its 1024 x 700, the empty
# one its 200 x 100). Usage: start_vs_empty.sh [BUILD]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
pairs=${PAIRS:-10}
for tool in Xvfb /usr/bin/time "$build/bench/mapped-time" "$build/bench/empty-program" "$build/bench/busy-distributor"; do
  command -v "$tool" >/dev/null || { echo "start_vs_empty: $tool is missing (tools/install-deps.sh)"; exit 0; }
done

work=$(mktemp -d)
display=""
cleanup() {
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for n in $(seq 90 140); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
unset QT_QPA_PLATFORM

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# One start of "$@" to its mapped window: prints "ms rss_kb".
start() {
  local ms
  ms=$("$build/bench/mapped-time" 800 /usr/bin/time -f %M -o "$work/rss" "$@" 2>>"$work/stderr")
  echo "$ms $(tail -n 1 "$work/rss")"
}

for scale in 1 2; do
  dir="$work/scale$scale"
  mkdir -p "$dir"
  # With its modules (downloads, printing), which it loads from its own folder.
  cp "$build/bin/quorvanta" "$build"/bin/quorvanta_* "$dir/"
  [ -d "$build/bin/translations" ] && cp -r "$build/bin/translations" "$dir/"
  cp "$build/db/QuorvRV-base.qvd" "$dir/QuorvRV.qvd"
  "$build/bench/busy-distributor" "$dir/QuorvRV.qvd" --current --scale "$scale" >/dev/null
  # Not the first start: the configuration does not open by itself.
  printf '[Config]\r\nOrdem=1\r\n' >"$dir/ArqIni.ini"
  # Once each, untimed: the files in the disk cache for both.
  start "$dir/quorvanta" >/dev/null
  start "$build/bench/empty-program" "$dir/QuorvRV.qvd" >/dev/null
  start "$build/bench/empty-program" "$dir/QuorvRV.qvd" --text >/dev/null
  : >"$work/a"
  : >"$work/b"
  : >"$work/c"
  for _ in $(seq "$pairs"); do
    start "$dir/quorvanta" >>"$work/a"
    start "$build/bench/empty-program" "$dir/QuorvRV.qvd" >>"$work/b"
    start "$build/bench/empty-program" "$dir/QuorvRV.qvd" --text >>"$work/c"
  done
  a=$(cut -d' ' -f1 "$work/a" | median)
  b=$(cut -d' ' -f1 "$work/b" | median)
  c=$(cut -d' ' -f1 "$work/c" | median)
  suffix=$([ "$scale" = 1 ] && echo "" || echo "_${scale}x")
  echo "start to the mapped main window, data at scale $scale: $a ms; empty program: $b ms; with one line of text: $c ms ($pairs turns, A B C A B C, medians)"
  awk -v a="$a" -v b="$b" -v n="start_vs_empty$suffix" 'BEGIN {printf "ratio %s %.2f\n", n, a / b}'
  awk -v a="$a" -v b="$c" -v n="start_vs_text$suffix" 'BEGIN {printf "ratio %s %.2f\n", n, a / b}'
  if [ "$scale" = 1 ]; then
    ma=$(cut -d' ' -f2 "$work/a" | median)
    mb=$(cut -d' ' -f2 "$work/b" | median)
    mc=$(cut -d' ' -f2 "$work/c" | median)
    echo "peak resident memory, data at scale 1: $((ma / 1024)) MB ($ma kB); empty program: $((mb / 1024)) MB ($mb kB); with one line of text: $((mc / 1024)) MB ($mc kB)"
    awk -v a="$ma" -v b="$mb" 'BEGIN {printf "ratio memory_vs_empty %.2f\n", a / b}'
    awk -v a="$ma" -v b="$mc" 'BEGIN {printf "ratio memory_vs_text %.2f\n", a / b}'
  fi
done
