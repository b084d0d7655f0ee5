#!/usr/bin/env bash
# The figures that a shared or busy machine makes too noisy to time, as instruction counts under
# callgrind, each beside its floor: a whole start-up to the first drawn title frame against the
# same pixels shown through SDL calls alone (bench_SdlPictureAnchor), and 600 frames of 3,000
# moving circle bodies through the runtime against the same bodies in Box2D alone. Counts are
# exact and repeatable; they leave out cache misses, so a ratio in time may be a little higher.
#   scripts/bench-counts.sh     BUILD_DIR (default build/release) holds a Release build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build/release}"
"$root/scripts/install-missing.sh" valgrind
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVOIDRIFT_BENCH=ON >/dev/null
cmake --build "$build" --target voidrift bench_SdlPictureAnchor bench_CircleBodiesBench \
  -j"$(nproc)" >/dev/null
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/user-data"

# Instructions of a command under callgrind; further arguments go to callgrind first.
count() {
  local out="$work/callgrind.out"
  valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>"$work/valgrind.log"
  sed -n 's/^summary: //p' "$out"
}

game=("$build/app/voidrift" --headless --seed 1 --data "$root/data")
"${game[@]}" --frames 1 --screenshot "1:$work/title.png"
"$build/bench/bench_SdlPictureAnchor" --prepare "$work/title.png" "$work/title.bmp"
title_ours="$(count "${game[@]}" --frames 1 --render-all)"
title_floor="$(count "$build/bench/bench_SdlPictureAnchor" "$work/title.bmp")"

circles=("$build/bench/bench_CircleBodiesBench" --benchmark_repetitions=1)
circle_ours="$(count --toggle-collect='*PlayFrames*' "${circles[@]}" --benchmark_filter=CircleBodies)"
circle_floor="$(count --toggle-collect='*PlayFrames*' "${circles[@]}" --benchmark_filter=RawBox2D)"

python3 - "$title_ours" "$title_floor" "$circle_ours" "$circle_floor" <<'PY'
import sys
title_ours, title_floor, circle_ours, circle_floor = map(int, sys.argv[1:])
rows = [("start-up to the first title frame, drawn in software", title_ours, title_floor,
         "the same pixels through SDL calls", 1.6),
        ("3,000 moving circle bodies, 600 frames", circle_ours, circle_floor,
         "Box2D alone, same steps", 1.08)]
print("| figure (instructions) | ours | floor | ratio |")
print("|---|---|---|---|")
for figure, ours, floor, what, aim in rows:
    ratio = ours / floor
    verdict = "met" if ratio <= aim else f"missed by {ratio / aim:.2f}x"
    print(f"| {figure} | {ours / 1e6:,.1f} M | {floor / 1e6:,.1f} M ({what}) | "
          f"{ratio:.2f} (aim {aim:g}: {verdict}) |")
PY
