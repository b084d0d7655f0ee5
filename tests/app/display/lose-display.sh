#!/bin/bash
# Runs the command given in a window on a private X server, takes the server away after two
# seconds and prints the command's exit status.
fd_file=$(mktemp)
exec 3>"$fd_file"
Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
display=$(cat "$fd_file")
rm -f "$fd_file"
env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy DISPLAY=":$display" "$@" &
game=$!
sleep 2
kill "$server"
wait "$game"
echo "status $?"
