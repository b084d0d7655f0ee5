#!/usr/bin/env bash
# The game's figures, each beside its floor, as one table (figure, ours, floor, ratio): start-up to
# the first title frame against a program that only opens SDL and presents one frame (runs taken
# in turn, A B A B, medians); a whole game of seed 3 played by the pilot against the 0.3 s aim; the
# frames of a piloted game not drawn and drawn in software against the 16.7 ms budget of 60 Hz;
# peak memory; a late-game play frame drawn at 1280x720 against its 3 ms aim; an interface quad
# against SDL's own textured copy; 3,000 moving circle bodies against the frame budget, and the
# physics bridge against Box2D driven directly.
#   scripts/bench-game.sh [RUNS]     BUILD_DIR (default build/release) holds a Release build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The compiler, the libraries and python3, when missing.
"$root/scripts/setup.sh"
runs="${1:-30}"
build="${BUILD_DIR:-$root/build/release}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVOIDRIFT_BENCH=ON >/dev/null
cmake --build "$build" --target voidrift bench_SdlStartupAnchor bench_SdlPictureAnchor bench_CircleBodiesBench \
  bench_PlayFrameBench bench_UiQuadBench bench_PhysicsBench -j"$(nproc)" >/dev/null
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
python3 - "$runs" "$build" "$root/data" <<'PY'
import json, os, statistics, subprocess, sys, tempfile, time

runs, build, data = int(sys.argv[1]), sys.argv[2], sys.argv[3]
game = os.path.join(build, "app", "voidrift")
bench = lambda name: os.path.join(build, "bench", "bench_" + name)
rows = []

def row(figure, ours, floor, unit, aim=None):
    ratio = ours / floor if floor else float("nan")
    verdict = "" if aim is None else (f" (aim {aim:g}: met)" if ratio <= aim else f" (aim {aim:g}: missed by {ratio / aim:.2f}x)")
    rows.append((figure, f"{ours:.3f} {unit}", f"{floor:.3f} {unit}", f"{ratio:.2f}{verdict}"))

def run(command):
    """Wall seconds and peak MiB of one run in a fresh child."""
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        os.execv(command[0], command)
    start = time.perf_counter()
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"bench-game.sh: {' '.join(command)} exited with {os.waitstatus_to_exitcode(status)}")
    return time.perf_counter() - start, usage.ru_maxrss / 1024.0

def paired(ours, floor, count):
    """Medians of runs taken in turn, so a machine that changes speed affects both alike."""
    a, b = [], []
    for _ in range(count):
        a.append(run(ours)[0])
        b.append(run(floor)[0])
    return statistics.median(a), statistics.median(b)

def last_frame(trace):
    frame = 0
    with open(trace) as lines:
        for line in lines:
            frame = json.loads(line).get("frame", frame)
    return frame

def google(name, *extra):
    """Medians by benchmark name from one run of a benchmark program, in its own time unit."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([bench(name), f"--benchmark_out={out.name}", "--benchmark_out_format=json",
                        *extra], check=True, stdout=subprocess.DEVNULL)
        report = json.load(open(out.name))
    times = {}
    for b in report["benchmarks"]:
        name = b.get("run_name", b["name"]).split("/")[0]
        if b.get("aggregate_name") == "median" or (b.get("run_type") == "iteration" and name not in times):
            times[name] = b
    return times

anchor = [bench("SdlStartupAnchor")]
headless = [game, "--headless", "--seed", "1", "--data", data]
ours, floor = paired(headless + ["--frames", "1"], anchor, runs)
row("start-up to the first title frame, not drawn", ours * 1000, floor * 1000, "ms", 1.3)
ours, floor = paired(headless + ["--frames", "1", "--render-all"], anchor, runs)
row("start-up to the first title frame, drawn in software", ours * 1000, floor * 1000, "ms")
with tempfile.TemporaryDirectory() as folder:
    # The floor shows the very pixels of that frame through SDL calls alone.
    picture = os.path.join(folder, "title.png")
    run(headless + ["--frames", "1", "--screenshot", "1:" + picture])
    run([bench("SdlPictureAnchor"), "--prepare", picture, picture + ".bmp"])
    ours, floor = paired(headless + ["--frames", "1", "--render-all"],
                         [bench("SdlPictureAnchor"), picture + ".bmp"], runs)
row("the same, against the same pixels through SDL calls", ours * 1000, floor * 1000, "ms", 1.6)

whole = [game, "--headless", "--autopilot", "--seed", "3", "--data", data]
row("a whole piloted game, seed 3", statistics.median(run(whole)[0] for _ in range(5)), 0.3, "s", 1.0)

with tempfile.TemporaryDirectory() as folder:
    for label, extra in [("not drawn", []), ("drawn in software", ["--render-all"])]:
        trace = os.path.join(folder, "trace.jsonl")
        seconds, peak = run(whole + ["--trace", trace] + extra)
        frames = max(last_frame(trace), 1)
        row(f"a frame of that game, {label}", seconds * 1000 / frames, 1000 / 60, "ms")
        if not extra:
            row("peak memory of that game (floor: the SDL-only program)", peak, run(anchor)[1], "MiB")

play = google("PlayFrameBench")
full = play["BM_PlayFrame_Full"]
row(f"late-game play frame drawn at 1280x720 ({full['meteorites']:.0f} meteorites and "
    f"{full['canisters']:.0f} canisters in play)", full["real_time"], 3.0, "ms", 1.0)

quads = google("UiQuadBench")
for figure, name, plain in [("interface text or picture quad, per pixel", "BM_Quad_Texture", "BM_Plain_RenderCopyF"),
                            ("half-filled picture, per pixel", "BM_Quad_TextureHalfFilled", "BM_Plain_RenderCopyFHalf"),
                            ("flat translucent panel, per pixel", "BM_Quad_Flat", "BM_Plain_FillRectF")]:
    # The counter is kept in seconds a pixel.
    row(figure, quads[name]["ns/pixel"] * 1e9, quads[plain]["ns/pixel"] * 1e9, "ns", 1.5)

circles = google("CircleBodiesBench", "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true")
bodies = circles["BM_CircleBodies600Frames"]
row("3,000 moving circle bodies, a frame through the frame loop", bodies["ms_per_frame"], 1000 / 60, "ms")
row("the same 600 frames against Box2D alone on the same steps", bodies["real_time"],
    circles["BM_RawBox2D600Frames"]["real_time"], "ms", 1.08)

physics = google("PhysicsBench")
if "DirectBox2D" in physics and "ThroughTheRuntime" in physics:
    row("a physics step through the runtime against Box2D driven directly",
        physics["ThroughTheRuntime"]["real_time"], physics["DirectBox2D"]["real_time"],
        physics["DirectBox2D"]["time_unit"], 1.1)

widths = [max(len(r[i]) for r in rows + [("figure", "ours", "floor", "ratio")]) for i in range(4)]
line = lambda cells: "| " + " | ".join(c.ljust(w) for c, w in zip(cells, widths)) + " |"
print(line(("figure", "ours", "floor", "ratio")))
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print(line(r))
PY
