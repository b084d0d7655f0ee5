#!/usr/bin/env bash
# Fuzzes the data readers and the font check: installs clang with libFuzzer when missing, builds
# the fuzz targets in
# build/fuzz and runs each for SECONDS (default 120), side by side. New crash, hang and
# out-of-memory inputs are kept in fuzz/findings/; the exit status is non-zero when there are any.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-120}"
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [SECONDS]" >&2; exit 2; }
targets=(DataLoaderFuzz TemplateFuzz FontFuzz ReplayLinkFuzz)

"$root/scripts/setup.sh"
"$root/scripts/install-missing.sh" clang-14 libclang-rt-14-dev fonttools fonts-nanum

build="$root/build/fuzz"
jobs="$(nproc)"
[ "$jobs" -gt 8 ] && jobs=8
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DVOIDRIFT_FUZZ=ON -DVOIDRIFT_TESTS=OFF -DVOIDRIFT_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

# FontFuzz edits the shipped font cut down to the data's characters, as the browser ships it: a
# run checks a few hundred glyphs instead of twenty thousand.
mkdir -p "$build/fonts"
find "$root/data" -type f -print0 | xargs -0 python3 "$root/scripts/font-text.py" "$build/font-text.txt"
pyftsubset /usr/share/fonts/truetype/nanum/NanumGothic.ttf --text-file="$build/font-text.txt" \
  --output-file="$build/fonts/NanumGothic.ttf"
export VOIDRIFT_FUZZ_FONT="$build/fonts/NanumGothic.ttf"

findings="$root/fuzz/findings"
mkdir -p "$findings" "$build/logs"
before="$(ls "$findings" | sort)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
pids=()
for target in "${targets[@]}"; do
  # New corpus entries go to the build folder; the committed seeds are only read.
  mkdir -p "$build/corpus/$target"
  dict=()
  [ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
  (start="$(date +%s)"
   status=0
   cd "$build" && "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
     -max_len=65536 -print_final_stats=1 "${dict[@]}" \
     -artifact_prefix="$findings/$target-" \
     "$build/corpus/$target" "$root/fuzz/corpus/$target" >"$build/logs/$target.log" 2>&1 || status=$?
   echo $(($(date +%s) - start)) >"$build/logs/$target.seconds"
   exit $status) &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then result="no finding"; else result="FINDING"; status=1; fi
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$' || true)"
  echo "$target: $(cat "$build/logs/$target.seconds")s, ${runs:-?} executions, $result" \
    "(log: $build/logs/$target.log)"
done
new="$(comm -13 <(echo "$before") <(ls "$findings" | sort))"
if [ -n "$new" ]; then
  echo "New findings in $findings:"
  echo "$new" | sed 's/^/  /'
  status=1
fi
exit "$status"
