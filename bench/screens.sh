#!/usr/bin/env bash
# CPU of the windowed game left alone on each moving screen (idle_board SECONDS SCREEN: the
# real frame loop and window renderer) beside bare_redraw, a bare SDL2 program that redraws the
# same window at 60 fps (the game's background and 30 balls), side by side in one virtual X
# server. CPU time of all threads is read from /proc/PID/task/*/schedstat over three spans of
# the screen's life, counted from when the game says it is open: 1-5 s after it opens (its decoration shows), 6-16 s (decoration rests
# until the next input) and the whole of 1-16 s. Prints medians of ROUNDS runs and their
# ratios to the bare redraw. Goals: every screen at most 0.25 times the bare redraw, the
# calendar over the home screen within 1.1 times the calendar alone.
# Usage: bench/screens.sh [BUILD_DIR] [ROUNDS] [SCREEN...]
set -euo pipefail
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "$self")/.."
build=${1:-build-bench}
rounds=${2:-3}
shift $(( $# > 2 ? 2 : $# )) || true
screens=("$@")
[ ${#screens[@]} -gt 0 ] || screens=(home guide won reward calendar calendar-home dailywon)

if [ ! -x "$build/idle_board" ] || [ ! -x "$build/bare_redraw" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVESMORA_TESTS=OFF -DVESMORA_BENCH=ON >/dev/null
  cmake --build "$build" -j "$(nproc)" --target idle_board bare_redraw >/dev/null
fi
if [ -z "${VESMORA_IN_XVFB:-}" ]; then
  VESMORA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$self" "$build" "$rounds" "${screens[@]}"
fi

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f\n", s}'; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Percent of a core of the game on one screen: "early late whole", the spans counted from the
# moment the game prints "open" (the reward dialog opens after the won screen's slider fills).
game_spans() {
  local fifo pid a b c d line=""
  fifo=$(mktemp -u); mkfifo "$fifo"
  "$build/idle_board" 17 "$1" >"$fifo" 2>/dev/null &
  pid=$!
  exec {out}<"$fifo"; rm -f "$fifo"
  read -r -t 30 line <&"$out" || true
  if [ "$line" != open ]; then
    echo "screens.sh: the screen '$1' did not open" >&2; kill "$pid" 2>/dev/null || true; exit 1
  fi
  sleep 1; a=$(cpu_ns "$pid")
  sleep 4; b=$(cpu_ns "$pid")
  sleep 1; c=$(cpu_ns "$pid")
  sleep 10; d=$(cpu_ns "$pid")
  wait "$pid" 2>/dev/null || true
  exec {out}<&-
  awk -v a="$a" -v b="$b" -v c="$c" -v d="$d" 'BEGIN { printf "%.3f %.3f %.3f\n", (b-a)/4e7, (d-c)/1e8, (d-a)/1.5e8 }'
}

# Percent of a core of the bare redraw over 10 s.
bare() {
  "$build/bare_redraw" assets >/dev/null 2>&1 &
  local pid=$! a b
  sleep 2; a=$(cpu_ns "$pid")
  sleep 10; b=$(cpu_ns "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f\n", (b-a)/1e8 }'
}

declare -A early late whole
barev=()
for _ in $(seq "$rounds"); do
  for s in "${screens[@]}"; do
    read -r e l w < <(game_spans "$s")
    early[$s]+="$e "; late[$s]+="$l "; whole[$s]+="$w "
  done
  barev+=("$(bare)")
done
bm=$(printf '%s\n' "${barev[@]}" | median)
printf 'bare 60 fps redraw: %.1f%% of a core (median of %d)\n' "$bm" "$rounds"
printf '%-14s %22s %22s %22s\n' screen "1-5 s" "6-16 s" "1-16 s"
declare -A wm
for s in "${screens[@]}"; do
  em=$(printf '%s\n' ${early[$s]} | median); lm=$(printf '%s\n' ${late[$s]} | median); wm[$s]=$(printf '%s\n' ${whole[$s]} | median)
  awk -v s="$s" -v e="$em" -v l="$lm" -v w="${wm[$s]}" -v b="$bm" 'BEGIN {
    printf "%-14s %9.2f%% (%5.2fx) %9.2f%% (%5.2fx) %9.2f%% (%5.2fx)\n", s, e, e/b, l, l/b, w, w/b }'
done
if [ -n "${wm[calendar]:-}" ] && [ -n "${wm[calendar-home]:-}" ]; then
  awk -v a="${wm[calendar-home]}" -v c="${wm[calendar]}" 'BEGIN {
    if (c > 0) printf "calendar over the home screen / calendar alone: %.2f (goal 1.1 or less)\n", a / c;
    else printf "calendar over the home screen: %.3f%%, calendar alone: %.3f%%\n", a, c }'
fi
echo "goal: every screen at most 0.25x the bare redraw"
