#!/usr/bin/env bash
# The browser build's figures from headless chromium (bench/web/bench.js), each beside the
# desktop build's for the same frames: the first visit's bytes and navigation to the first frame
# beside the smallest SDL page's, the frames late in a long game with the pilot wandering
# (seed 1), also under 4x and 6x CPU throttling, and Lighthouse's mobile figures.
#   scripts/bench-web.sh [RUNS] [LATE_FRAME]    BUILD_DIR (default build/release): desktop build
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-5}"
late="${2:-12000}"
build="${BUILD_DIR:-$root/build/release}"
# A Node.js that brings its own npm conflicts with Debian's npm package: ask for it only when
# there is no npm.
packages=(chromium nodejs brotli)
command -v npm >/dev/null || packages+=(npm)
"$root/scripts/install-missing.sh" "${packages[@]}"
"$root/scripts/web.sh" >/dev/null
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target voidrift -j"$(nproc)" >/dev/null

# The floor page (the smallest SDL page that draws a frame, built beside the game), compressed
# as the game's files are, so both are sent alike.
floor="$root/build/web-build/floor"
for file in "$floor/index.html" "$floor/floor.js" "$floor/floor.wasm"; do
  brotli --best --force --keep "$file"
  gzip --best --force --keep --no-name "$file"
  touch -r "$file" "$file.br" "$file.gz"
done
FLOOR_WEB="$floor" node "$root/bench/web/bench.js" "$root/build/web" "$runs" "$late"

# Lighthouse's mobile defaults (a mid-range phone on slow 4G, 4x CPU, simulated), three runs
# against Debian's chromium: the median performance score and time to interactive.
lighthouse="$root/build/lighthouse/node_modules/.bin/lighthouse"
if [ ! -x "$lighthouse" ]; then
  npm install --prefix "$root/build/lighthouse" --no-audit --no-fund lighthouse@12.2.3 >&2
fi
reports="$(mktemp -d)"
node "$root/scripts/web-serve.js" "$root/build/web" --port 0 >"$reports/address" &
server=$!
trap 'kill "$server" 2>/dev/null; rm -rf "$reports"' EXIT
for _ in $(seq 50); do grep -q http "$reports/address" && break; sleep 0.1; done
url="$(head -1 "$reports/address")"
flags="--headless --use-gl=angle --use-angle=swiftshader --enable-unsafe-swiftshader --mute-audio"
[ "$(id -u)" = 0 ] && flags="$flags --no-sandbox"
for run in 1 2 3; do
  CHROME_PATH=/usr/bin/chromium "$lighthouse" "${url}?seed=1" --quiet --only-categories=performance \
    --output=json --output-path="$reports/run-$run.json" --chrome-flags="$flags"
done
node - "$reports"/run-*.json <<'JS'
const fs = require('fs');
const runs = process.argv.slice(2).map((file) => JSON.parse(fs.readFileSync(file, 'utf8')));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const scores = runs.map((r) => r.categories.performance.score);
const interactive = runs.map((r) => r.audits.interactive.numericValue / 1000);
const paint = runs.map((r) => r.audits['largest-contentful-paint'].numericValue / 1000);
console.log(`== Lighthouse ${runs[0].lighthouseVersion}, mobile defaults, ${runs.length} runs`);
console.log(`| figure | median | runs | aim |`);
console.log(`|---|---|---|---|`);
const met = (ok) => (ok ? 'met' : 'missed');
console.log(`| performance score | ${median(scores).toFixed(2)} | ${scores.map((s) => s.toFixed(2)).join(', ')} | 0.9: ${met(median(scores) >= 0.9)} |`);
console.log(`| time to interactive | ${median(interactive).toFixed(1)} s | ${interactive.map((s) => s.toFixed(1)).join(', ')} | 3.5 s: ${met(median(interactive) <= 3.5)} |`);
console.log(`| largest contentful paint | ${median(paint).toFixed(1)} s | ${paint.map((s) => s.toFixed(1)).join(', ')} | |`);
JS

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
