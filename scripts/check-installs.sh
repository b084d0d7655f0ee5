#!/usr/bin/env bash
# Proves the install list: every header and shared library the desktop builds took from the system
# (the compiler's dependency files and `ldd` of the built programs) must come from a Debian package
# that scripts/setup.sh installs or that one of those depends on. A build that works only because
# the machine had some other package fails here, naming that package (or the file no package owns).
#   scripts/check-installs.sh BUILD_DIR...
#   scripts/check-installs.sh --paths FILE       checks the absolute paths listed in FILE instead
#   scripts/check-installs.sh --owners FILE      checks "PACKAGE PATH" lines, as found by dpkg
# PACKAGES_FROM (default scripts/setup.sh) is the script whose `--list` gives the allowed packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
packages_from="${PACKAGES_FROM:-$root/scripts/setup.sh}"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/voidrift-install-check"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

usage() {
  echo "usage: $0 BUILD_DIR... | --paths FILE | --owners FILE" >&2
  exit 2
}

# Absolute paths outside the checkout that a build's objects were compiled from: Ninja keeps them
# in its log of dependencies, Make beside each object in a .d file.
build_headers() {
  local dir="$1"
  if [ -f "$dir/build.ninja" ]; then
    ninja -C "$dir" -t deps | sed -n 's/^    //p'
  else
    find "$dir" -name '*.o.d' -exec cat {} + | tr ' \\' '\n\n' | sed 's/:$//'
  fi | grep '^/' | grep -v "^$root/" || true
}

# Shared libraries the built programs load.
build_libraries() {
  local dir="$1" program
  find "$dir" -type f -perm -u+x -not -path '*/CMakeFiles/*' -print0 |
    while IFS= read -r -d '' program; do
      [ "$(head -c 4 "$program" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
      ldd "$program" | sed -n 's/.*=> \(\/[^ ]*\) .*/\1/p; s/^[[:space:]]*\(\/[^ ]*\) .*/\1/p'
    done
}

# "PACKAGE PATH" for each path ("a,b PATH" for a file several packages own; "- PATH" when none
# does). dpkg knows a file by the name its package ships it under, which may be the path before or
# after symbolic links and the merged /usr: all of them are asked for in one call.
owners() {
  local list="$1" path candidate line found
  declare -A owner=()
  while IFS= read -r path; do
    for candidate in "$path" "$(readlink -f "$path")"; do
      printf '%s\n' "$candidate" "${candidate#/usr}" "/usr$candidate"
    done
  done <"$list" | grep '^/' | sort -u >"$work/candidates"
  while IFS= read -r line; do
    [[ "$line" == *": /"* ]] || continue
    owner["/${line#*: /}"]="${line%%: /*}"
  done < <(xargs -a "$work/candidates" -d '\n' dpkg -S 2>/dev/null | grep -v '^diversion ')
  while IFS= read -r path; do
    found="-"
    for candidate in "$path" "${path#/usr}" "/usr$path" "$(readlink -f "$path")"; do
      for candidate in "$candidate" "${candidate#/usr}" "/usr$candidate"; do
        [ -n "${owner[$candidate]:-}" ] && found="${owner[$candidate]}" && break 2
      done
    done
    # The architecture suffix is no part of a package's name.
    echo "$(echo "$found" | sed 's/:[a-z0-9]*//g; s/, /,/g') $path"
  done <"$list"
}

# The allowed packages: the list and everything it depends on, recursively; kept by the list and
# the state of apt's package lists, since the walk takes seconds.
allowed_packages() {
  local listed key
  listed="$("$packages_from" --list | tr ' ' '\n' | sed '/^$/d' | sort -u)"
  [ -n "$listed" ] || { echo "check-installs: $packages_from --list named no package" >&2; exit 2; }
  key="$( (echo "$listed"; stat -c %Y /var/lib/dpkg/status /var/lib/apt/lists 2>/dev/null) |
    md5sum | cut -c1-16)"
  mkdir -p "$cache"
  if [ ! -s "$cache/$key" ]; then
    # shellcheck disable=SC2086
    apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
      --no-replaces --no-enhances $listed 2>/dev/null |
      sed 's/^[[:space:]]*|\?[A-Za-z]*: //; s/^[[:space:]]*//; s/[<>]//g; s/:[a-z0-9]*$//' |
      (cat; echo "$listed") | sort -u >"$cache/$key.new"
    mv "$cache/$key.new" "$cache/$key"
  fi
  cat "$cache/$key"
}

[ $# -ge 1 ] || usage
if [ "$1" = "--owners" ] || [ "$1" = "--paths" ]; then
  [ $# -eq 2 ] && [ -f "$2" ] || usage
  if [ "$1" = "--owners" ]; then cp "$2" "$work/owners"; else owners "$2" >"$work/owners"; fi
else
  : >"$work/paths"
  for dir in "$@"; do
    [ -d "$dir" ] || { echo "check-installs: no build folder $dir" >&2; exit 2; }
    { build_headers "$dir"; build_libraries "$dir"; } >>"$work/paths"
  done
  sort -u "$work/paths" -o "$work/paths"
  [ -s "$work/paths" ] || { echo "check-installs: nothing was built in $*" >&2; exit 2; }
  owners "$work/paths" >"$work/owners"
fi

allowed_packages >"$work/allowed"
status=0
# A file passes when any of its owners is allowed.
while read -r owned path; do
  if [ "$owned" = "-" ]; then
    echo "check-installs: $path is from no Debian package" >&2
    status=1
    continue
  fi
  ok=""
  for package in ${owned//,/ }; do
    grep -qxF "$package" "$work/allowed" && ok=1 && break
  done
  if [ -z "$ok" ]; then
    echo "check-installs: $path comes from $owned, which $(basename "$packages_from") does not" \
      "install (add it to its list)" >&2
    status=1
  fi
done <"$work/owners"
if [ "$status" -eq 0 ]; then
  echo "check-installs: $(wc -l <"$work/owners") system files, all from the packages" \
    "$(basename "$packages_from") installs"
fi
exit "$status"
