#!/usr/bin/env bash
# Frame time of the real program under Xvfb: brindleVis with the swap timer preloaded, run from a
# temporary layout (kb/ and font/ one level above its working directory), first paced as it
# starts (60 frames per second), then unpaced after the key 'x' (drawing and the frame-rate limit
# off). Prints the median frame time and the frames per second of each phase; the first seconds
# of each phase are left out (start-up, the key's own frame).
#   frametime.sh <brindleVis> <libbench_swaptimer.so> <repository root> [seconds per phase, default 10]
set -euo pipefail
program=$(realpath "$1") timer=$(realpath "$2") root=$(realpath "$3") seconds=${4:-10}
if [ -z "${FRAMETIME_IN_XVFB:-}" ]; then
    FRAMETIME_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" "$@"
fi
tmp=$(mktemp -d "${TMPDIR:-/tmp}/brindle-frametime.XXXXXX")
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$tmp"' EXIT
mkdir -p "$tmp/run" "$tmp/font"
ln -s "$root/kb" "$tmp/kb"
for f in "$root"/font/*; do ln -s "$f" "$tmp/font/"; done
(cd "$tmp/run" && BRINDLE_FRAME_LOG="$tmp/frames.txt" LD_PRELOAD="$timer" exec "$program") >"$tmp/out.txt" 2>"$tmp/err.txt" &
pid=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Artificial Shoal Study$' | head -1) || true
[ -n "$wid" ] || { echo "frametime: no window appeared"; cat "$tmp/err.txt"; exit 1; }
xdotool windowfocus --sync "$wid" || true
sleep 2
paced_from=$(date +%s.%N); sleep "$seconds"; paced_to=$(date +%s.%N)
xdotool key x
sleep 2
unpaced_from=$(date +%s.%N); sleep "$seconds"; unpaced_to=$(date +%s.%N)
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ -s "$tmp/frames.txt" ] || { echo "frametime: no frame was recorded (is the swap timer preloaded?)"; exit 1; }
# phase <name> <from> <to>: the frame times of the swaps within [from, to).
phase() {
    local name=$1 from=$2 to=$3
    awk -v from="$from" -v to="$to" 'NR > 1 && $1 >= from && $1 < to { print ($1 - last) * 1000 } { last = $1 }' \
        "$tmp/frames.txt" | sort -g >"$tmp/$name.txt"
    local n
    n=$(wc -l <"$tmp/$name.txt")
    if [ "$n" -eq 0 ]; then echo "  $name: no frames"; return; fi
    awk -v n="$n" -v from="$from" -v to="$to" -v name="$name" '
        { t[NR] = $1 }
        END {
            span = to - from; p95 = int(n * 0.95); if (p95 < 1) p95 = 1
            printf "  %-8s %6d frames in %4.1f s: %7.1f frames per second, median frame %7.3f ms, 95th percentile %7.3f ms\n",
                   name, n, span, n / span, t[int((n + 1) / 2)], t[p95]
        }' "$tmp/$name.txt"
}
phase paced "$paced_from" "$paced_to"
phase unpaced "$unpaced_from" "$unpaced_to"
