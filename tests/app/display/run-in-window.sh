#!/bin/bash
# Runs the command given in a window on a private X server and prints the command's exit status.
# The server offers no GLX: the software renderer draws, so no GL driver is loaded and unloaded
# behind the leak checker's back (its heap would look leaked once its code is gone).
fd_file=$(mktemp)
exec 3>"$fd_file"
Xvfb -displayfd 3 -nolisten tcp -extension GLX -screen 0 1280x720x24 >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
display=$(cat "$fd_file")
rm -f "$fd_file"
env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy DISPLAY=":$display" "$@"
echo "status $?"
kill "$server"
wait "$server" 2>/dev/null
