#!/usr/bin/env bash
# The browser build's figures from headless chromium (bench/web/bench.js), each beside the
# desktop build's for the same frames: start-up to the title's first frame, and the frames late
# in a long game with the pilot wandering (seed 1), drawn in software.
#   scripts/bench-web.sh [RUNS] [LATE_FRAME]    BUILD_DIR (default build/release): desktop build
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-5}"
late="${2:-12000}"
build="${BUILD_DIR:-$root/build/release}"
"$root/scripts/web.sh" >/dev/null
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target voidrift -j"$(nproc)" >/dev/null

node "$root/bench/web/bench.js" "$root/build/web" "$runs" "$late"

echo "== the desktop build (Release, headless, SDL's software renderer) for the same frames"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy python3 - "$build/app/voidrift" "$root/data" "$runs" "$late" <<'PY'
import statistics, subprocess, sys, time
game, data, runs, late = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
sample = 1000
def seconds(args):
    start = time.perf_counter()
    subprocess.run([game, "--headless", "--data", data, "--seed", "1"] + args, check=True,
                   stdout=subprocess.DEVNULL)
    return time.perf_counter() - start
first = [seconds(["--render-all", "--frames", "1"]) * 1000 for _ in range(runs)]
print(f"  process start to the title's first frame drawn: median {statistics.median(first):.0f} ms, "
      f"best {min(first):.0f} ms over {runs}")
wander = ["--autopilot-wander", "--render-all"]
# The late frames' share: a run to the last frame less a run to the first, medians of three.
short = statistics.median(seconds(wander + ["--frames", str(late - sample)]) for _ in range(3))
whole = statistics.median(seconds(wander + ["--frames", str(late)]) for _ in range(3))
print(f"  frames {late - sample + 1}..{late}: {(whole - short) * 1000 / sample:.2f} ms a frame "
      f"(update and drawing in software; the whole run {whole * 1000 / late:.2f} ms a frame)")
PY
echo "  the desktop ships no download: its binary and data folder are $(du -sh --apparent-size "$build/app/voidrift" "$root/data" | awk '{print $1}' | paste -sd+ -)"
