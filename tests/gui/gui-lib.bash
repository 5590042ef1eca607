# Shell functions shared by the window tests (sourced by tests/gui/*.sh, not a test itself).
# Each test calls gui_begin "$@" first: it reruns the script inside its own Xvfb server, skips
# the test when the fonts are missing and makes the test's temporary folder.

GUI_SKIP=77   # CTest reports this status as a skipped test
GUI_TITLE='Artificial Shoal Study'
GUI_FONTS=(SteelFish-Rg.ttf SourceSansPro-Regular.otf SourceSansPro-It.otf SourceSansPro-Black.otf)

gui_fail() { echo "FAIL: $*" >&2; exit 1; }

gui_under_xvfb() {
  if [ -z "${GUI_IN_XVFB:-}" ]; then
    # A screen larger than the window, so that nothing is cut at its edges.
    GUI_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" "$@"
  fi
}

# Skips the test when the fonts have not been fetched (scripts/fetch-fonts puts them in font/).
gui_need_fonts() {
  local f
  for f in "${GUI_FONTS[@]}"; do
    if [ ! -f "$BRINDLE_ROOT/font/$f" ]; then
      echo "SKIP: $BRINDLE_ROOT/font/$f is missing; run scripts/fetch-fonts" >&2
      exit $GUI_SKIP
    fi
  done
}

gui_begin() {
  gui_under_xvfb "$@"
  gui_need_fonts
  gui_temp
}

# gui_temp: makes the test's temporary folder $tmp; when the script exits, the program started
# as $pid (if any) is ended and the folder removed.
gui_temp() {
  tmp=$(mktemp -d)
  pid=
  trap gui_cleanup EXIT
}
gui_cleanup() {
  if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; fi
  rm -rf "$tmp"
}

# gui_layout DIR [FONT-TO-LEAVE-OUT]: DIR/kb and DIR/font as the program expects them one level
# above its working directory DIR/run; prints DIR/run.
gui_layout() {
  local dir=$1 leave_out=${2:-} f
  mkdir -p "$dir/font" "$dir/run"
  ln -s "$BRINDLE_ROOT/kb" "$dir/kb"
  for f in "${GUI_FONTS[@]}"; do
    [ "$f" = "$leave_out" ] || ln -s "$BRINDLE_ROOT/font/$f" "$dir/font/$f"
  done
  echo "$dir/run"
}

# gui_start DIR OUT ERR: starts brindleVis from a fresh layout in DIR with its standard output and
# error in OUT and ERR, waits for its window and checks its size; sets pid and wid.
gui_start() {
  local run size
  run=$(gui_layout "$1")
  (cd "$run" && exec "$BRINDLE_VIS") >"$2" 2>"$3" &
  pid=$!
  wid=$(gui_find_window)
  size=$(gui_window_size "$wid")
  [ "$size" = 1280x720 ] || gui_fail "window is $size, not 1280x720"
  xdotool windowfocus --sync "$wid"
}

# gui_find_window: prints the id of the program's window, waiting up to 30 s for it to appear.
gui_find_window() {
  local id
  id=$(timeout 30 xdotool search --sync --onlyvisible --name "^${GUI_TITLE}\$" | head -n 1) || true
  [ -n "$id" ] || gui_fail "no window titled \"$GUI_TITLE\" appeared"
  echo "$id"
}

# gui_window_size ID: prints "WIDTHxHEIGHT".
gui_window_size() {
  xwininfo -id "$1" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w "x" h}'
}

# gui_count_differing ID X Y W H RRGGBB: number of pixels of the region that differ from the colour.
gui_count_differing() {
  "$GUI_PROBE" count "$@" || gui_fail "guiprobe count $* failed"
}

# gui_wait_exit PID SECONDS: waits for the process (a child of this shell, so not inside $(...))
# and sets GUI_STATUS to its exit status, or to "timeout" after killing it when it does not end in
# time.
gui_wait_exit() {
  local pid=$1 limit=$2 waited=0
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$waited" -ge $((limit * 10)) ]; then
      kill "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null || true
      GUI_STATUS=timeout
      return
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  GUI_STATUS=0
  wait "$pid" || GUI_STATUS=$?
}

# Tests on r, g, b for the pixel counts: the clear colour, anything else, the white walls, and
# dark lines (a frame line of width 1 between two pixel columns covers each about half).
is_background="r == 220 && g == 221 && b == 220"
not_background="!($is_background)"
is_white="r >= 245 && g >= 245 && b >= 245"
is_dark="r <= 130 && g <= 131 && b <= 130"

# expect_at_least N WHAT COUNT / expect_at_most N WHAT COUNT
expect_at_least() { [ "$3" -ge "$1" ] || gui_fail "$2: $3 pixels, wanted at least $1"; }
expect_at_most() { [ "$3" -le "$1" ] || gui_fail "$2: $3 pixels, wanted at most $1"; }

# gui_shot ID FILE: captures the window's contents into FILE (PNG, ImageMagick import).
gui_shot() {
  import -window "$1" "$2" || gui_fail "import of window $1 failed"
}

# gui_count_matching FILE X Y W H TEST: pixels of the region of a captured picture for which the
# awk test on r, g, b (8 bits each) holds.
gui_count_matching() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 rgb:- | od -An -v -tu1 -w3 |
    awk "{ r = \$1; g = \$2; b = \$3 } $6 { n++ } END { print n + 0 }"
}
