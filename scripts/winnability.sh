#!/usr/bin/env bash
# Plays seeds 1..N (default 50) headless with the built-in pilot, in parallel, and prints the win
# rate, the median and worst game time to the happy ending and the air left at the end.
#   scripts/winnability.sh [SEEDS] [DT]   DT: frame time in seconds, a number or a fraction such
#                                         as 1/30 (default 1/60). BUILD_DIR (default
#                                         build/release) holds the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seeds="${1:-50}"
build="${BUILD_DIR:-$root/build/release}"
binary="$build/app/voidrift"
dt="${2:-1/60}"
case "$dt" in */*) ;; *) dt="$dt/1" ;; esac
dt_seconds="$(python3 -c "import sys; n, d = sys.argv[1].split('/'); print(float(n) / float(d))" "$dt")"
if [ ! -x "$binary" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target voidrift -j"$(nproc)"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The games played here keep their records in the scratch folder, not in the player's own.
export XDG_DATA_HOME="$work/user-data"

# One line per seed: seed, outcome, frame of the result state, last air value before it.
play_one() {
  local seed="$1"
  local trace="$work/$seed.jsonl"
  "$binary" --headless --autopilot --dt "$dt_seconds" --seed "$seed" --data "$root/data" \
    --trace "$trace" \
    >"$work/$seed.out" 2>&1 || true
  python3 - "$seed" "$trace" <<'PY'
import json, sys
seed, path = sys.argv[1], sys.argv[2]
outcome, frame, air = "none", 0, None
for line in open(path):
    record = json.loads(line)
    if record.get("type") == "event" and record.get("name") == "airvalue_change":
        air = record.get("payload")
    if record.get("type") == "state" and record.get("state") in ("AffirmationResult", "DenialResult"):
        outcome = "win" if record["state"] == "AffirmationResult" else "loss"
        frame = record["frame"]
        break
print(seed, outcome, frame, air if air is not None else "-")
PY
}
export -f play_one
export binary root work dt_seconds

seq 1 "$seeds" | xargs -P"$(nproc)" -I{} bash -c 'play_one {}' >"$work/results.txt"
sort -n "$work/results.txt" >"$work/sorted.txt"
python3 - "$work/sorted.txt" "$dt" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1]) if line.strip()]
num, den = sys.argv[2].split("/")
dt = float(num) / float(den)
wins = [r for r in rows if r[1] == "win"]
losses = [r for r in rows if r[1] != "win"]
print(f"won {len(wins)} of {len(rows)} games ({100.0 * len(wins) / max(len(rows), 1):.0f}%)")
if wins:
    times = sorted(int(r[2]) * dt for r in wins)
    airs = sorted(int(r[3]) for r in wins if r[3] != "-")
    print(f"game time to the happy ending: median {statistics.median(times):.1f} s, "
          f"worst {times[-1]:.1f} s, best {times[0]:.1f} s")
    print(f"air left at the end: median {statistics.median(airs)}, lowest {airs[0]}, "
          f"highest {airs[-1]}")
for r in losses:
    print(f"seed {r[0]}: {r[1]}" + (f" at {int(r[2]) * dt:.1f} s" if r[2] != "0" else ""))
PY
