#!/usr/bin/env bash
# The real program under Xvfb: window title and size, the keys 'x' (world view) and 'u' (panel),
# closing the window ends it with status 0; with one font missing it stops at start-up with
# status 1, names the file and the absolute folder searched, and says on a second line where the
# program looks for its fonts and how to start it so.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/gui-lib.bash"
gui_begin "$@"
background=dcdddc   # the display's clear colour, RGB (220, 221, 220)
# The world view lies left of the display column (which starts near x = 720 at this size); with the
# panel hidden and drawing off this region holds nothing but the clear colour.
view=(0 0 700 720)

gui_start "$tmp/ok" "$tmp/ok.out" "$tmp/ok.err"
sleep 2

# settle WANT: waits up to 10 s for the world-view region to show (WANT=drawn) or to hold only the
# clear colour (WANT=empty); the keys act from the next frame on.
settle() {
  local want=$1 n i
  for i in $(seq 1 50); do
    n=$(gui_count_differing "$wid" "${view[@]}" "$background")
    if { [ "$want" = drawn ] && [ "$n" -gt 500 ]; } || { [ "$want" = empty ] && [ "$n" -eq 0 ]; }; then
      echo "after $2: $n pixels other than the clear colour in the world-view region"
      return 0
    fi
    sleep 0.2
  done
  gui_fail "after $2 the world-view region has $n pixels other than the clear colour, wanted $want"
}

settle drawn "start-up"
xdotool key x
settle empty "'x' (drawing off)"
xdotool key u
settle drawn "'u' (panel shown over the empty view)"
xdotool key u
settle empty "'u' again (panel hidden)"
xdotool key X U
sleep 1
settle empty "'X' and 'U', which do nothing"
xdotool key x
settle drawn "'x' again (drawing on)"

"$GUI_PROBE" close "$wid"
gui_wait_exit "$pid" 20
[ "$GUI_STATUS" = 0 ] || gui_fail "closing the window ended the program with status $GUI_STATUS; stderr: $(cat "$tmp/ok.err")"

# Start-up without the italic face, which the display never draws with but the program loads.
run=$(gui_layout "$tmp/missing" SourceSansPro-It.otf)
status=0
(cd "$run" && exec timeout 60 "$BRINDLE_VIS_CONTROL") >"$tmp/missing.out" 2>"$tmp/missing.err" || status=$?
[ "$status" = 1 ] || gui_fail "with a font missing the program ended with status $status, not 1"
lines=$(grep -c 'SourceSansPro-It.otf' "$tmp/missing.err" || true)
cat "$tmp/missing.err"
[ "$lines" = 1 ] || gui_fail "wanted one line naming SourceSansPro-It.otf on stderr, got: $(cat "$tmp/missing.err")"
# The folder searched, "../" of the working directory, named absolutely (as the program's
# working directory sees it, symbolic links resolved).
parent=$(cd "$run/.." && pwd -P)/
grep 'SourceSansPro-It.otf' "$tmp/missing.err" | grep -qF -- "\"$parent\"" ||
  gui_fail "the message does not name the folder searched, $parent: $(cat "$tmp/missing.err")"
# The next line says where the program expects its assets and how to start it so.
hint=$(grep -A1 'SourceSansPro-It.otf' "$tmp/missing.err" | sed -n 2p)
for word in 'font/' 'kb/' 'one level above its working directory' './run' 'build/'; do
  [[ "$hint" == *"$word"* ]] || gui_fail "the line after the message does not mention $word: \"$hint\""
done
if xdotool search --name "^${GUI_TITLE}\$" >/dev/null 2>&1; then
  gui_fail "a window is still open after the failed start-up"
fi
echo "PASS"
