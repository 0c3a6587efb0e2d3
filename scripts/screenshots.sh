#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the screenshots the AppStream metadata shows, from the program itself:
#   data/screenshots/main-window.png  the main window with a sample image
#   data/screenshots/read-write.png   the Read/Write window
# It runs the built editor (build/bin/trqedit, or $TRQEDIT) on its own X
# server (Xvfb, with openbox) with a fresh settings folder, and drives it with
# xdotool as a user would. DISPLAY_NUMBER chooses the display (default 77).
set -euo pipefail
cd "$(dirname "$0")/.."
editor=${TRQEDIT:-build/bin/trqedit}
trq=${TRQ:-build/bin/trq}
display=":${DISPLAY_NUMBER:-77}"
out=data/screenshots
for tool in Xvfb openbox xdotool import; do
  command -v $tool >/dev/null || { echo "$tool is needed (xvfb, openbox, xdotool, imagemagick)" >&2; exit 1; }
done

tmp=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
trap "exit 1" INT TERM

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# A small channel list to show.
"$trq" batch >/dev/null <<SCRIPT
new
view transponders
insert 11766 H 27500 2/3 1 318 HotBird
insert 12149 V 27500 3/4 2 318 HotBird
insert 11954 H 27500 3/4 3 1 Astra
view channels
edit-channel 1 EName="Rai 1" ESid=3401 ETp=1
edit-channel 2 EName="Rai 2" ESid=3402 ETp=1
edit-channel 3 EName=TV5Monde ESid=1201 ETp=2
edit-channel 4 EName="Radio Maria" EType=Radio ESid=1210 ETp=2
edit-channel 5 EName=ZDF ESid=28006 ETp=3
edit-channel 6 EName=3sat ESid=28007 ETp=3
edit-channel 8 EName=Arte ESid=28109 ETp=3
save $tmp/sample.bin --date 2026-12-16
SCRIPT

export TRQEDIT_HOME=$tmp/home DISPLAY=$display
mkdir -p "$TRQEDIT_HOME"
printf '[MainForm]\nTop=20\nLeft=20\nWidth=760\nHeight=560\n' >"$TRQEDIT_HOME/trqedit.ini"
"$editor" "$tmp/sample.bin" >/dev/null 2>&1 &
pids+=($!)
main=$(xdotool search --sync --name "Settings Editor" | head -n 1)
sleep 2
mkdir -p "$out"
import -window "$main" "$out/main-window.png"

# File > Read/Write eeprom, by the keyboard.
xdotool windowactivate --sync "$main"
xdotool key --delay 200 alt+f Down Down Down Down Down Return
rw=$(xdotool search --sync --name "Read/Write" | head -n 1)
sleep 1
import -window "$rw" "$out/read-write.png"
echo "$out/main-window.png $out/read-write.png"
