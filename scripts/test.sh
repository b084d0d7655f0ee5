#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole suite twice: a normal build and one
# under AddressSanitizer and UndefinedBehaviorSanitizer; checks that everything those builds took
# from the system comes from the packages the scripts install; then plays the browser build in
# headless chromium. Every part runs whatever the others gave; a summary of them ends the output.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
# One job a core, and no more than the free memory holds: a sanitized compile can take over a GiB.
jobs="$(nproc)"
memory_jobs=$(($(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo) / (1536 * 1024)))
[ "$memory_jobs" -lt "$jobs" ] && jobs="$memory_jobs"
[ "$jobs" -ge 1 ] || jobs=1
logs="$root/build/test-logs"
mkdir -p "$logs"

run_suite() {
  local dir="$1"
  shift
  cmake -S "$root" -B "$dir" "$@" >/dev/null &&
    cmake --build "$dir" -j"$jobs" &&
    (cd "$dir" && ctest --output-on-failure -j"$jobs")
}

summary=()
passed=0
failed=0
# part NAME COMMAND...: runs the command with its output shown and kept, and notes the result,
# its time and the tests counted in its closing lines (ctest's or the browser runner's).
part() {
  local name="$1" log="$logs/${1// /-}.log" start status counts
  shift
  start="$(date +%s)"
  echo "== $name"
  status=0
  "$@" 2>&1 | tee "$log" || status=$?
  local seconds=$(($(date +%s) - start))
  # ctest's closing line, or the browser runners' "N passed, N failed" lines, summed.
  counts="$(sed -n 's/.*tests passed, \([0-9]*\) tests\? failed out of \([0-9]*\).*/\2 \1/p;
    s/^\([0-9]*\) passed, \([0-9]*\) failed.*/\1 \2/p' "$log" |
    awk '{ if ($0 ~ /^[0-9]+ [0-9]+$/) { n++; a += $1; b += $2 } } END { if (n) print a, b }')"
  local p=0 f=0
  if grep -q 'tests passed, [0-9]* tests\? failed out of' "$log"; then
    read -r total f <<<"$counts" && p=$((total - f))
  elif [ -n "$counts" ]; then
    read -r p f <<<"$counts"
  elif [ $status -eq 0 ]; then
    p=1
  else
    f=1
  fi
  passed=$((passed + p))
  failed=$((failed + f))
  local result="passed"
  [ $status -eq 0 ] || result="FAILED (status $status)"
  summary+=("$(printf '%-16s %-20s %4d passed, %d failed  %dm%02ds' "$name" "$result" "$p" "$f" \
    $((seconds / 60)) $((seconds % 60)))")
  [ $status -eq 0 ]
}

overall=0
part "debug suite" run_suite "$root/build/debug" -DCMAKE_BUILD_TYPE=Debug || overall=1
part "sanitized suite" run_suite "$root/build/sanitize" -DCMAKE_BUILD_TYPE=Debug \
  -DVOIDRIFT_SANITIZE=ON || overall=1
part "install check" "$root/scripts/check-installs.sh" "$root/build/debug" "$root/build/sanitize" ||
  overall=1
# The browser build, played in headless chromium against the desktop build above.
part "browser" env DESKTOP_BINARY="$root/build/debug/app/voidrift" "$root/scripts/test-web.sh" ||
  overall=1

echo "== summary (logs in $logs)"
printf '%s\n' "${summary[@]}"
echo "total: $passed passed, $failed failed"
exit $overall
