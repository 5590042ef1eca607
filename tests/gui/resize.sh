#!/usr/bin/env bash
# The window can be resized and the drawing follows its size. Without a window manager the X
# server resizes any window, so the window's size hints are checked too: no fixed maximum (a
# window that cannot be resized asks for a maximum equal to its size). At 1600 x 720 the world
# camera (half-width e = 1600 / 720 x 1.1 x 700, centre e x 2.2 / 6 + 95) puts the aquarium's
# white walls near columns 135.0 and 789.5 instead of 33.6 and 688.2, and the display column
# starts near x = 826.6 (its phase plot's left side at about 838.6).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/gui-lib.bash"
gui_begin "$@"

gui_start "$tmp/layout" "$tmp/out" "$tmp/err"

hints=$(xprop -id "$wid" WM_NORMAL_HINTS)
echo "$hints"
if grep -qi 'maximum size' <<<"$hints"; then
  gui_fail "the window's size hints fix a maximum size: $hints"
fi

xdotool windowsize "$wid" 1600 720
for i in $(seq 1 50); do
  [ "$(gui_window_size "$wid")" = 1600x720 ] && break
  sleep 0.2
done
[ "$(gui_window_size "$wid")" = 1600x720 ] || gui_fail "the window is $(gui_window_size "$wid") after resizing to 1600x720"

# The walls: white on the column bands around 135 and 789.5 on most of their 640 rows, once the
# program has drawn a frame at the new size.
moved=
for i in $(seq 1 50); do
  gui_shot "$wid" "$tmp/resized.png"
  left=$(gui_count_matching "$tmp/resized.png" 133 40 5 640 "$is_white")
  right=$(gui_count_matching "$tmp/resized.png" 787 40 6 640 "$is_white")
  if [ "$left" -ge 400 ] && [ "$right" -ge 400 ]; then moved=1; break; fi
  sleep 0.2
done
[ -n "$moved" ] || gui_fail "no walls near columns 135 and 789.5 at 1600x720: $left and $right white pixels on their bands"
echo "walls at 1600x720: $left white pixels on the band around column 135, $right around 789.5"
# Nothing of a wall where they stood at 1280 x 720, or outside the aquarium; a prey that swims
# past a wall may be drawn there, a wall may not.
expect_at_most 200 "white on the old left wall's band" "$(gui_count_matching "$tmp/resized.png" 32 40 4 640 "$is_white")"
expect_at_most 200 "anything but the clear colour left of the aquarium" \
  "$(gui_count_matching "$tmp/resized.png" 0 0 131 720 "$not_background")"
expect_at_most 200 "anything but the clear colour between the walls and the display" \
  "$(gui_count_matching "$tmp/resized.png" 794 0 30 720 "$not_background")"
# The display moved with the window: the phase plot's left side and the clear colour in the
# far right corner.
expect_at_least 80 "phase plot's left side near column 838.6" \
  "$(gui_count_matching "$tmp/resized.png" 837 586 3 101 "$is_dark")"
expect_at_most 0 "anything but the clear colour in the bottom right corner" \
  "$(gui_count_matching "$tmp/resized.png" 1590 700 10 20 "$not_background")"

"$GUI_PROBE" close "$wid"
gui_wait_exit "$pid" 20
pid=
[ "$GUI_STATUS" = 0 ] || gui_fail "closing the window ended the program with status $GUI_STATUS; stderr: $(cat "$tmp/err")"
echo "PASS"
