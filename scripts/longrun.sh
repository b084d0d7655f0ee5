#!/usr/bin/env bash
# One hour of game time (216,000 frames at 1/60 s) headless under AddressSanitizer and
# UndefinedBehaviorSanitizer, with the pilot wandering so that rocks and canisters keep coming.
# Prints the wall time, the peak memory and the sizes of the canister and rock lists at the end.
#   scripts/longrun.sh [FRAMES]     BUILD_DIR (default build/longrun) holds the sanitized game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The compiler, the libraries and python3, when missing.
"$root/scripts/setup.sh"
frames="${1:-216000}"
build="${BUILD_DIR:-$root/build/longrun}"
binary="$build/app/voidrift"
if [ ! -x "$binary" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOIDRIFT_SANITIZE=ON \
    -DVOIDRIFT_TESTS=OFF -DVOIDRIFT_BENCH=OFF >/dev/null
  cmake --build "$build" --target voidrift -j"$(nproc)"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$binary" "$root/data" "$frames" "$work" <<'PY'
import json, resource, subprocess, sys, time
binary, data, frames, work = sys.argv[1:5]
command = [binary, "--headless", "--autopilot-wander", "--seed", "1", "--frames", frames,
           "--data", data, "--log", f"{work}/log.txt", "--trace", f"{work}/trace.jsonl",
           "--dump", f"{frames}:{work}/dump.json"]
start = time.monotonic()
run = subprocess.run(command, stderr=subprocess.PIPE, text=True,
                     env={"ASAN_OPTIONS": "detect_leaks=1", "SDL_VIDEODRIVER": "dummy",
                          "SDL_AUDIODRIVER": "dummy", "PATH": "/usr/bin:/bin"})
seconds = time.monotonic() - start
peak_kib = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
print(f"exit status {run.returncode}; {int(frames)} frames "
      f"({int(frames) / 60 / 3600:.2f} h of game time at 1/60 s) in {seconds:.0f} s of wall time")
if run.stderr.strip():
    print("standard error:\n" + run.stderr.strip())
print(f"peak memory (maximum resident set): {peak_kib / 1024:.1f} MiB")

def size(value):
    return len(value) if isinstance(value, list) else int(value)

lists = {}
try:
    dump = json.load(open(f"{work}/dump.json"))
    for obj in dump["objects"]:
        for component in obj.get("components", []):
            fields = component.get("fields", {})
            if "InstantiateList" in fields:
                lists[component["type"]] = size(fields["InstantiateList"])
    print(f"at frame {dump['frame']}: canister list {lists.get('Factory.AirFactory', '-')}, "
          f"meteorite list {lists.get('Factory.MeteoriteFactory', '-')}, "
          f"{len(dump['objects'])} scene objects")
except (OSError, ValueError, KeyError) as error:
    print(f"no scene dump at the end: {error}")
events = {}
states = []
for line in open(f"{work}/trace.jsonl"):
    record = json.loads(line)
    if record.get("type") == "event":
        events[record["name"]] = events.get(record["name"], 0) + 1
    elif record.get("type") == "state":
        states.append(record["state"])
print(f"states: {' > '.join(states)}; canisters taken {events.get('collide_airpotion', 0)}, "
      f"games over {events.get('player_gameover', 0)}")
errors = [l.rstrip() for l in open(f"{work}/log.txt") if "error" in l.lower()]
print(f"error lines in the log: {len(errors)}")
for line in errors[:10]:
    print("  " + line)
sys.exit(1 if run.returncode != 0 or errors else 0)
PY
