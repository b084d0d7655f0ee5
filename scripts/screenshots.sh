#!/usr/bin/env bash
# Renders the README's pictures into docs/ through the real binary, headless: the title, a line of
# the opening, play with a dialogue line, and both endings. Each run is checked in its trace to be
# in the state the picture is meant to show, so a change of timing fails here, not in the README.
#   scripts/screenshots.sh      BUILD_DIR (default build/shots) holds the Release build; JOBS the
#                               build's parallel jobs (default: all cores).
# The picture test renders them again with the binary under test and compares them with docs/:
#   VOIDRIFT_BINARY=path PICTURES_DIR=folder scripts/screenshots.sh   uses that binary as it is
#                               and writes the pictures into that folder instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
docs="${PICTURES_DIR:-$root/docs}"
if [ -n "${VOIDRIFT_BINARY:-}" ]; then
  binary="$VOIDRIFT_BINARY"
else
  build="${BUILD_DIR:-$root/build/shots}"
  jobs="${JOBS:-$(nproc)}"
  "$root/scripts/setup.sh"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVOIDRIFT_TESTS=OFF -DVOIDRIFT_BENCH=OFF \
    >/dev/null
  cmake --build "$build" --target voidrift -j"$jobs"
  binary="$build/app/voidrift"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The games played here keep their records in the scratch folder, not in the player's own.
export XDG_DATA_HOME="$work/user-data"
mkdir -p "$docs"

# shoot NAME FRAME STATE INPUT [OPTIONS...]: the picture of FRAME into docs/NAME.png; STATE must
# be the one entered last by then.
shoot() {
  local name="$1" frame="$2" state="$3" input="$4"
  shift 4
  printf '%s' "$input" >"$work/$name.txt"
  "$binary" --headless --size 1280x720 --data "$root/data" --frames "$frame" \
    --input "$work/$name.txt" --trace "$work/$name.jsonl" --log "$work/$name.log" \
    --screenshot "$frame:$docs/$name.png" "$@"
  local entered
  entered="$(grep '"type":"state"' "$work/$name.jsonl" | tail -n 1)"
  if [[ "$entered" != *"\"state\":\"$state\""* ]]; then
    echo "screenshots.sh: $name.png at frame $frame is not in $state (last: ${entered:-none})" >&2
    exit 1
  fi
  echo "$docs/$name.png: $state, frame $frame"
}

# The title two seconds in: the bold title over the stars.
shoot title 120 Intro "" --seed 1

# The strike: under the alarm's red tint the meteorite reaches the ship, line 4 with Vincent's
# portrait and its English under it.
shoot opening 708 Display $'60 press OnClickStart\n' --seed 1

# Play: the tutorial closed, then the arrow keys carry the astronaut to a few units short of
# Vincent, whose approach lines are queued up in the dialogue box.
shoot play 560 Ingame $'30 press OnClickTutorialExit\n340 key-down right\n340 key-down up
361 key-up up\n361 key-up right\n' --start Ingame --seed 11
# Every group handed to the box but not yet done is still showing or queued.
played="$(grep -c '"name":"dialogue_play"' "$work/play.jsonl" || true)"
done_="$(grep -c '"name":"dialogue_done"' "$work/play.jsonl" || true)"
if [ "$played" -le "$done_" ]; then
  echo "screenshots.sh: play.png shows no dialogue line ($played played, $done_ done)" >&2
  exit 1
fi

# Thrusting: W held since just after the tutorial; the sky's layers and dust slide past.
shoot play-thrust 150 Ingame $'30 press OnClickTutorialExit\n40 key-down w\n' --start Ingame --seed 1

# Low air: left alone, the air under a tenth: red pulsing gauge, red edges.
shoot low-air 3300 Ingame $'30 press OnClickTutorialExit\n' --start Ingame --seed 1

# Towing: Vincent taken in tow and half way home on the tether; the HUD counts nobody home yet.
shoot towing 407 Ingame $'30 press OnClickTutorialExit\n340 key-down right\n340 key-down up
365 key-up right\n365 key-up up\n394 key-down left\n394 key-down down\n' --start Ingame --seed 11

# entered_at STATE INPUT [OPTIONS...]: the first frame a run with that input and those options
# is in STATE (the run stops by itself at the latest after the game's time limit).
entered_at() {
  local state="$1" input="$2"
  shift 2
  printf '%s' "$input" >"$work/probe.txt"
  "$binary" --headless --size 1280x720 --data "$root/data" --input "$work/probe.txt" \
    --trace "$work/probe.jsonl" "$@" >/dev/null
  grep '"type":"state"' "$work/probe.jsonl" | grep "\"state\":\"$state\"" | head -n 1 |
    sed 's/.*"frame":\([0-9]*\).*/\1/'
}

# Both results after real games, showing their figures: the pilot's win (with no record kept
# before it, so it sets the best time), mid-ending with the booster lit before the warp; and a
# game left alone until the air ran out, mid-drift.
won="$(entered_at AffirmationResult "" --autopilot --start Ingame --seed 1)"
rm -rf "$XDG_DATA_HOME"
shoot happy-ending $((won + 330)) AffirmationResult "" --autopilot --start Ingame --seed 1
lost="$(entered_at DenialResult $'30 press OnClickTutorialExit\n' --start Ingame --seed 1 \
  --frames 6000)"
shoot bad-ending $((lost + 200)) DenialResult $'30 press OnClickTutorialExit\n' --start Ingame \
  --seed 1
