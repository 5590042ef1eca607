#!/usr/bin/env bash
# The drawn window read back pixel by pixel (ImageMagick import) under Xvfb: the clear colour, the
# white aquarium walls at the columns the world camera puts them (about 33.6 and 688.2 for
# 1280 x 720), text and plots in the display column from hudLeft (about 719.9) on; after 'x' the
# world view is gone and the display stays; after 'u' the panel covers part of the frame.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/gui-lib.bash"
gui_begin "$@"

background="220 221 220"

# shot NAME: captures the window into $tmp/NAME.png.
shot() { import -window "$wid" "$tmp/$1.png" || gui_fail "import of window $wid failed"; }

# pixels NAME X Y W H: one line "r g b" per pixel of the region, row by row (8 bits per channel).
pixels() {
  convert "$tmp/$1.png" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 rgb:- | od -An -v -tu1 -w3
}

# count NAME X Y W H TEST: pixels of the region for which the awk test on r, g, b holds.
count() {
  pixels "$1" "$2" "$3" "$4" "$5" | awk "{ r = \$1; g = \$2; b = \$3 } $6 { n++ } END { print n + 0 }"
}

# The values and dots in the accent colour; the phase plot's frame line of width 1 lies at
# x = 731.94 (is_dark).
is_accent="r == 200 && g == 73 && b == 97"

gui_start "$tmp/layout" "$tmp/out" "$tmp/err"
sleep 3
kill -0 "$pid" 2>/dev/null || gui_fail "the program ended early; stderr: $(cat "$tmp/err")"

shot running

# The clear colour in corners that nothing covers: left of the aquarium and right of the display.
for p in "2 2" "2 715" "1275 360" "1275 715"; do
  set -- $p
  read -r r g b < <(pixels running "$1" "$2" 1 1)
  [ "$r $g $b" = "$background" ] || gui_fail "pixel ($1, $2) is ($r $g $b), not the clear colour ($background)"
done

# Walls: the white line of width 2 sits in columns 32 to 35 (left) and 686 to 690 (right) on every
# sampled row; the columns just outside the aquarium hold only the clear colour.
for y in 100 200 300 400 500 600; do
  expect_at_least 1 "white at the left wall, row $y" "$(count running 32 "$y" 4 1 "$is_white")"
  expect_at_least 1 "white at the right wall, row $y" "$(count running 686 "$y" 5 1 "$is_white")"
done
expect_at_least 400 "white on the left wall's column band" "$(count running 32 40 4 640 "$is_white")"
expect_at_least 400 "white on the right wall's column band" "$(count running 686 40 5 640 "$is_white")"
# A prey that swims past a wall may be drawn out there, but a wall (640 pixels long) may not.
expect_at_most 200 "anything but the clear colour left of the aquarium" "$(count running 0 0 30 720 "$not_background")"
expect_at_most 200 "anything but the clear colour between the walls and the display" \
  "$(count running 692 0 26 720 "$not_background")"

# Display column: the title, the information rows, the values in the accent colour, the
# sparklines and bars (x 732 to 832), the phase plot's black frame (its left side at x 731.9).
expect_at_least 500 "title and information rows" "$(count running 720 0 560 140 "$not_background")"
expect_at_least 20 "accent-coloured values and dots" "$(count running 720 380 560 340 "$is_accent")"
expect_at_least 100 "sparklines and bars" "$(count running 732 400 101 190 "$not_background")"
expect_at_least 80 "phase plot's left side" "$(count running 730 586 3 101 "$is_dark")"
expect_at_least 80 "phase plot's bottom side" "$(count running 732 685 101 3 "$is_dark")"
expect_at_most 0 "anything below the caption" "$(count running 720 692 560 28 "$not_background")"

# 'x': the world view goes (the aquarium region holds only the clear colour), the display stays.
xdotool key x
empty=
for i in $(seq 1 50); do
  shot drawing_off
  if [ "$(count drawing_off 0 0 710 720 "$not_background")" -eq 0 ]; then empty=1; break; fi
  sleep 0.2
done
[ -n "$empty" ] || gui_fail "after 'x' the world-view region still shows $(count drawing_off 0 0 710 720 "$not_background") drawn pixels"
expect_at_least 500 "title and rows after 'x'" "$(count drawing_off 720 0 560 140 "$not_background")"
expect_at_least 80 "phase plot after 'x'" "$(count drawing_off 730 586 3 101 "$is_dark")"

# 'u': the panel is drawn over the frame; the display is still drawn beside it.
xdotool key u
shown=
for i in $(seq 1 50); do
  shot panel
  n=$(count panel 0 0 710 720 "$not_background")
  if [ "$n" -ge 2000 ]; then shown=1; break; fi
  sleep 0.2
done
[ -n "$shown" ] || gui_fail "after 'u' only $n pixels of the frame changed, wanted the panel (at least 2000)"
expect_at_least 80 "phase plot with the panel shown" "$(count panel 730 586 3 101 "$is_dark")"

"$GUI_PROBE" close "$wid"
gui_wait_exit "$pid" 20
pid=
[ "$GUI_STATUS" = 0 ] || gui_fail "closing the window ended the program with status $GUI_STATUS; stderr: $(cat "$tmp/err")"
echo "PASS"
