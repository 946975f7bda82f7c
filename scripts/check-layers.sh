#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own, or when game code
# includes SDL (only the engine layer and the composition root talk to SDL).
#
#   platform            the engine layer: knows nothing of the game
#   content/solver      stands alone
#   content, state      on platform (state on content too)
#   bridge              on those
#   core                on everything below
#   meta, ui            on core and below; neither on the other
#   app                 the composition root: on everything
#
# Usage: scripts/check-layers.sh [SRC_DIR]   (default: src beside this script)
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"

# The include roots a layer may name, by the folder its files are in.
allowed() {
  case "$1" in
    content/solver*) echo "content/solver" ;;
    platform*) echo "platform" ;;
    content*) echo "platform content" ;;
    state*) echo "platform content state" ;;
    bridge*) echo "platform content state bridge" ;;
    core*) echo "platform content state bridge core" ;;
    meta*) echo "platform content state bridge core meta" ;;
    ui*) echo "platform content state bridge core ui" ;;
    app*) echo "platform content state bridge core meta ui app" ;;
    *) echo "" ;;
  esac
}

# True when `include` ("bridge/NativeHost.h") falls under one of the `roots`.
under() {
  local include="$1"
  shift
  for root in "$@"; do
    [[ "$include" == "$root/"* ]] && return 0
  done
  return 1
}

failures=0
while IFS= read -r -d '' file; do
  rel="${file#"$src"/}"
  read -r -a roots <<<"$(allowed "$rel")"
  [ ${#roots[@]} -eq 0 ] && continue
  line_no=0
  while IFS= read -r line; do
    line_no=$((line_no + 1))
    if [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      inc="${BASH_REMATCH[1]}"
      # A header beside the file ("Foo.h") is its own layer's.
      [[ "$inc" != */* ]] && continue
      under "$inc" "${roots[@]}" && continue
      echo "src/$rel:$line_no: includes \"$inc\", above its layer (it may include: ${roots[*]})"
      failures=$((failures + 1))
    elif [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(SDL[^\>]*)\> ]]; then
      case "$rel" in platform* | app*) continue ;; esac
      echo "src/$rel:$line_no: includes <${BASH_REMATCH[1]}>: only the engine layer and app/ talk to SDL"
      failures=$((failures + 1))
    fi
  done <"$file"
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inl' \) -print0 | sort -z)

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) point up a layer"
  exit 1
fi
echo "layers: every include points down"
