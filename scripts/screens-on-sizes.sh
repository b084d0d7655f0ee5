#!/usr/bin/env bash
# Renders every screen on every size the game is made for, to look at before a change of layout
# ships: a desktop, three phones held sideways (one with a notch and a home bar) and a tablet,
# through the real binary, headless. Each picture is named SIZE-SCREEN.png.
#   scripts/screens-on-sizes.sh OUT        BINARY (default build/debug/app/voidrift) draws them
# The page in a browser, and a phone held upright (its "turn your phone" picture):
# tests/web/page-shots.js.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:?usage: scripts/screens-on-sizes.sh OUT}"
binary="${BINARY:-$root/build/debug/app/voidrift}"
[ -x "$binary" ] || { echo "screens-on-sizes.sh: $binary is missing (build it first)" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# name: device pixels, pixel ratio, safe area (device pixels: left,top,right,bottom)
sizes=(
  "desktop 1280x720 1 0,0,0,0"
  "phone 2532x1170 3 141,0,141,63"
  "small-phone 1280x720 2 0,0,0,0"
  "large-phone 2796x1290 3 177,0,177,63"
  "tablet 2048x1536 2 0,0,0,0"
)
# The results come after real games, with their figures (below).
# name|state|frame|input script, its lines joined by ";"
paused="30 press OnClickTutorialExit;60 press OnClickOption"
screens=(
  "title|Intro|60|"
  "title-settings|Intro|60|30 press OnClickSettings"
  "title-quit|Intro|60|30 key-down escape;31 key-up escape"
  "tutorial|Ingame|20|"
  "play|Ingame|400|30 press OnClickTutorialExit"
  "pause|Ingame|90|$paused"
  "pause-settings|Ingame|90|$paused;70 press OnClickSettings"
  "pause-quit|Ingame|90|$paused;70 press OnClickQuit"
)
# game INPUT OPTIONS...: a run for a fresh player (the teaching shows, nothing muted) at this size;
# its trace goes to $work/trace.jsonl.
game() {
  local input="$1"
  shift
  if [ -n "$input" ]; then printf '%s\n' "${input//;/$'\n'}"; fi >"$work/input.txt"
  rm -rf "$work/user-data"
  XDG_DATA_HOME="$work/user-data" "$binary" --headless --data "$root/data" --size "$pixels" \
    --pixel-ratio "$ratio" --safe-area "$safe" --input "$work/input.txt" \
    --trace "$work/trace.jsonl" "$@"
}

# shoot DEVICE NAME FRAME INPUT OPTIONS...: the picture of FRAME into OUT/DEVICE-NAME.png.
shoot() {
  local device="$1" name="$2" frame="$3" input="$4"
  shift 4
  game "$input" --frames "$((frame + 1))" --screenshot "$frame:$out/$device-$name.png" "$@"
}

# entered STATE INPUT OPTIONS...: the first frame that game is in STATE.
entered() {
  local state="$1" input="$2"
  shift 2
  game "$input" --frames 20000 "$@"
  grep '"type":"state"' "$work/trace.jsonl" | grep "\"state\":\"$state\"" | head -n 1 |
    sed 's/.*"frame":\([0-9]*\).*/\1/'
}

for size in "${sizes[@]}"; do
  read -r device pixels ratio safe <<<"$size"
  for screen in "${screens[@]}"; do
    IFS='|' read -r name state frame input <<<"$screen"
    shoot "$device" "$name" "$frame" "$input" --seed 3 --start "$state"
  done
  # The pilot's win, mid-ending; a game left alone until the air ran out, mid-drift.
  won="$(entered AffirmationResult "" --seed 1 --start Ingame --autopilot)"
  shoot "$device" happy-ending "$((won + 330))" "" --seed 1 --start Ingame --autopilot
  lost="$(entered DenialResult "30 press OnClickTutorialExit" --seed 1 --start Ingame)"
  shoot "$device" bad-ending "$((lost + 200))" "30 press OnClickTutorialExit" --seed 1 --start Ingame
  echo "$out/$device-*.png"
done
