#!/usr/bin/env bash
# The game's benchmarks, each beside its anchor: start-up to the first title frame against a
# program that only opens SDL and presents one frame; frames per second of a whole piloted game
# headless, without drawing and drawn in software, against the 60 Hz and 120 Hz frame budgets;
# peak memory; and 3,000 moving circle bodies through the frame loop.
#   scripts/bench-game.sh [RUNS]     BUILD_DIR (default build/release) holds a Release build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-30}"
build="${BUILD_DIR:-$root/build/release}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVOIDRIFT_BENCH=ON >/dev/null
cmake --build "$build" --target voidrift bench_SdlStartupAnchor bench_CircleBodiesBench \
  -j"$(nproc)" >/dev/null
game="$build/app/voidrift"
anchor="$build/bench/bench_SdlStartupAnchor"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== start-up: process start to frame 1 done (title state), headless"
if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 3 --runs "$runs" --export-markdown /dev/null \
    -n "SDL only: open, present one frame" "$anchor" \
    -n "game, frame 1 not drawn" "$game --headless --frames 1 --seed 1 --data $root/data" \
    -n "game, frame 1 drawn in software" \
    "$game --headless --render-all --frames 1 --seed 1 --data $root/data"
else
  python3 - "$runs" "$anchor" "$game" "$root/data" <<'PY'
import statistics, subprocess, sys, time
runs, anchor, game, data = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
def median_ms(command):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        times.append((time.perf_counter() - start) * 1000.0)
    return statistics.median(times), min(times)
for name, command in [
    ("SDL only: open, present one frame", [anchor]),
    ("game, frame 1 not drawn", [game, "--headless", "--frames", "1", "--seed", "1", "--data", data]),
    ("game, frame 1 drawn in software",
     [game, "--headless", "--render-all", "--frames", "1", "--seed", "1", "--data", data])]:
    median, best = median_ms(command)
    print(f"{name}: median {median:.1f} ms, best {best:.1f} ms over {runs} runs")
PY
fi

echo "== a whole piloted game headless (seed 1), frame budget 16.7 ms at 60 Hz, 8.3 ms at 120 Hz"
python3 - "$game" "$root/data" <<'PY'
import json, os, resource, subprocess, sys, tempfile, time
game, data = sys.argv[1], sys.argv[2]
def play(extra):
    with tempfile.NamedTemporaryFile(suffix=".jsonl") as trace:
        command = [game, "--headless", "--autopilot", "--seed", "1", "--data", data,
                   "--trace", trace.name] + extra
        # A fresh child per run, so its peak memory is its own.
        pid = os.fork()
        if pid == 0:
            os.execv(game, command)
        start = time.perf_counter()
        _, status, usage = os.wait4(pid, 0)
        seconds = time.perf_counter() - start
        last = 0
        for line in open(trace.name):
            last = json.loads(line).get("frame", last)
    return last, seconds, usage.ru_maxrss / 1024.0, os.waitstatus_to_exitcode(status)
for name, extra in [("not drawn", []), ("drawn in software every frame", ["--render-all"])]:
    frames, seconds, peak, code = play(extra)
    ms = seconds * 1000.0 / max(frames, 1)
    print(f"{name}: {frames} frames in {seconds:.2f} s = {frames / seconds:.0f} frames/s, "
          f"{ms:.3f} ms a frame ({16.7 / ms:.1f}x inside 16.7 ms, {8.3 / ms:.1f}x inside 8.3 ms); "
          f"peak memory {peak:.1f} MiB; exit {code}")
PY

echo "== 3,000 moving circle bodies, 600 frames through the frame loop, nothing drawn"
"$build/bench/bench_CircleBodiesBench" --benchmark_report_aggregates_only=true
echo "(per frame: against 16.7 ms at 60 Hz and 8.3 ms at 120 Hz)"
