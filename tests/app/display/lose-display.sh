#!/bin/bash
# Runs the command given in a window on a private X server, takes the server away two seconds
# after the command first connects to it and prints the command's exit status. Timing from the
# connection, not from the start, keeps a slow start-up on a busy machine from meeting no server.
fd_file=$(mktemp)
audit=$(mktemp)
exec 3>"$fd_file"
Xvfb -displayfd 3 -nolisten tcp -audit 2 -screen 0 640x480x24 >/dev/null 2>"$audit" &
server=$!
for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
display=$(cat "$fd_file")
rm -f "$fd_file"
env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy DISPLAY=":$display" "$@" &
game=$!
for _ in $(seq 500); do grep -q "connected from" "$audit" && break; sleep 0.1; done
sleep 2
kill "$server"
wait "$game"
echo "status $?"
rm -f "$audit"
