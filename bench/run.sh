#!/usr/bin/env bash
# Runs every benchmark built into the given build folder.
set -euo pipefail
build=${1:-build-bench}
for b in "$build"/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  if [ "$(basename "$b")" = bench_frame ]; then
    # The frame through the window's renderer as well as into the software picture.
    xvfb-run -a -s "-screen 0 1280x2048x24" "$b" --window
  else
    "$b"
  fi
done
for s in bench/*.sh; do
  [ "$(basename "$s")" = run.sh ] && continue
  case "$(basename "$s")" in web_*) continue ;; esac  # the browser's need the page built (make web)
  echo "== $(basename "$s")"
  bash "$s" "$build"
done
