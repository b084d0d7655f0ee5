#!/usr/bin/env bash
# Runs ./scripts/test.sh as a new user would: in a fresh Debian bookworm chroot made by debootstrap
# (installed when missing), on a clean clone of the committed HEAD, with nothing installed but what
# the project's scripts install. Needs root (chroot and mounts); the machine's own apt source is
# the mirror. The chroot is kept for a look afterwards; run again, it starts from a fresh one.
#   scripts/test-fresh.sh [CHROOT]     CHROOT: an empty or earlier folder (default build/chroot)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="$(realpath -m "${1:-$root/build/chroot}")"
[ "$(id -u)" -eq 0 ] || { echo "test-fresh.sh: needs root (chroot, mounts)" >&2; exit 2; }
"$root/scripts/install-missing.sh" debootstrap git

mirror="$(cat /etc/apt/sources.list /etc/apt/sources.list.d/* 2>/dev/null |
  grep -oE 'https?://[^ ]+/debian/?( |$)' | sed -n '1{s/ //;p}')" || true
[ -n "$mirror" ] || { echo "test-fresh.sh: no Debian mirror in the apt sources" >&2; exit 2; }

mounts=(proc sys dev dev/pts)
unmount() {
  local m
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    m="$target/${mounts[$i]}"
    mountpoint -q "$m" && umount -l "$m"
  done
  return 0
}
trap unmount EXIT
unmount
rm -rf --one-file-system "$target"
mkdir -p "$target"
debootstrap --variant=minbase bookworm "$target" "$mirror"
mount -t proc proc "$target/proc"
mount --rbind /sys "$target/sys"
mount --bind /dev "$target/dev"
mount --bind /dev/pts "$target/dev/pts"
cp /etc/resolv.conf "$target/etc/resolv.conf" 2>/dev/null || true

git clone --quiet --no-local "$root" "$target/root/voidrift"
start="$(date +%s)"
status=0
chroot "$target" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb \
  /bin/bash -c 'cd /root/voidrift && ./scripts/test.sh' || status=$?
echo "test-fresh.sh: ./scripts/test.sh in a fresh bookworm exited $status after" \
  "$(( ($(date +%s) - start) / 60 )) min"
exit $status
