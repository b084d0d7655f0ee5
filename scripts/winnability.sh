#!/usr/bin/env bash
# Plays seeds 1..N (default 50) headless from the title with both pilots, the expert (--autopilot)
# and the first-time player (--autopilot-novice), in parallel, and prints them side by side: wins,
# the median and worst time of a won game, the median first tow, deliveries and the air left.
#   scripts/winnability.sh [SEEDS] [DT]   DT: frame time in seconds, a number or a fraction such
#                                         as 1/30 (default 1/60). BUILD_DIR (default
#                                         build/release) holds the game; JOBS (default 8, at most
#                                         the cores) games run at once.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The compiler, the libraries and python3, when missing.
"$root/scripts/setup.sh"
seeds="${1:-50}"
build="${BUILD_DIR:-$root/build/release}"
binary="$build/app/voidrift"
dt="${2:-1/60}"
case "$dt" in */*) ;; *) dt="$dt/1" ;; esac
dt_seconds="$(python3 -c "import sys; n, d = sys.argv[1].split('/'); print(float(n) / float(d))" "$dt")"
jobs="${JOBS:-8}"
cores="$(nproc)"
if [ "$jobs" -gt "$cores" ]; then jobs="$cores"; fi
if [ ! -x "$binary" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target voidrift -j"$jobs"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/results"
# The games played here keep their records in the scratch folder, not in the player's own.
export XDG_DATA_HOME="$work/user-data"

# One game; its figures go to a file of its own (results/PILOT-SEED), written whole by one
# process: lines from parallel games never meet in one file.
play_one() {
  local pilot="$1" seed="$2"
  local trace="$work/$pilot-$seed.jsonl"
  local status=0
  "$binary" --headless "--$pilot" --dt "$dt_seconds" --seed "$seed" --data "$root/data" \
    --trace "$trace" >"$work/$pilot-$seed.out" 2>&1 || status=$?
  python3 "$root/scripts/game-figures.py" "$pilot" "$seed" "$status" "$trace" \
    >"$work/results/$pilot-$seed.tmp" && mv "$work/results/$pilot-$seed.tmp" "$work/results/$pilot-$seed"
}
export -f play_one
export binary root work dt_seconds

for seed in $(seq 1 "$seeds"); do
  printf '%s %s\n' autopilot "$seed" autopilot-novice "$seed"
done | xargs -P"$jobs" -n2 bash -c 'play_one "$1" "$2"' _
python3 "$root/scripts/game-figures.py" --summary "$work/results" "$dt_seconds" "$seeds"
