#!/usr/bin/env bash
# Frame time of the real program under Xvfb, against a bare window on the same display in the
# same run. The machine is shared and noisy, so an absolute frame rate says little on its own:
# the bare window (bench_barewindow: the program's window hints, clear and swap only, unpaced)
# is the reference, run side by side with the program, and the figure that counts is the ratio
# of the two. Four phases, each with the swap timer preloaded, each measured for <seconds> after
# a warm-up (FRAME_WARMUP seconds, default 10; start-up, heap growth, the key's own frame):
#   bare1     the bare window;
#   paced     brindleVis as it starts (60 frames per second, drawing on);
#   unpaced   brindleVis after the key 'x' (drawing and the frame-rate limit off);
#   bare2     the bare window again, so that a load that drifts during the run shows.
# Prints the frames per second of each phase, the ratio unpaced / bare (the mean of the two bare
# runs), the median and 95th percentile frame times, and the program's minor page faults per
# second (/proc/<pid>/stat, sampled every second from its start) during the warm-up and after it,
# and the share of CPU time the host gave to other machines (steal, /proc/stat) over the run.
#   frametime.sh <brindleVis> <libbench_swaptimer.so> <repository root> [seconds per phase, default 10]
# FRAME_BARE names the bare window program (default: bench_barewindow next to the swap timer).
set -euo pipefail
die() { echo "frametime: $*" >&2; exit 1; }
[ $# -ge 3 ] || die "usage: frametime.sh <brindleVis> <libbench_swaptimer.so> <repository root> [seconds]"
for f in "$1" "$2"; do [ -f "$f" ] || die "no such file: $f"; done
program=$(realpath "$1") timer=$(realpath "$2") root=$(realpath "$3") seconds=${4:-10}
warmup=${FRAME_WARMUP:-10}
bare=${FRAME_BARE:-$(dirname "$timer")/bench_barewindow}
[ -x "$bare" ] || die "no bare window program at $bare (build the target bench_barewindow or set FRAME_BARE)"
bare=$(realpath "$bare")
number='^[0-9]+([.][0-9]+)?$'
[[ $seconds =~ $number ]] && [ "$seconds" != 0 ] || die "seconds per phase must be a positive number, not '$seconds'"
[[ $warmup =~ $number ]] || die "FRAME_WARMUP must be a number of seconds, not '$warmup'"
if [ -z "${FRAMETIME_IN_XVFB:-}" ]; then
    FRAMETIME_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" "$@"
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/brindle-frametime.XXXXXX")
pid='' sampler=''
cleanup() {
    [ -z "$sampler" ] || kill "$sampler" 2>/dev/null || true
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
now() { date +%s.%N; }
add() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.6f", a + b }'; }
sleep_until() { sleep "$(awk -v t="$1" -v n="$(now)" 'BEGIN { d = t - n; printf "%.3f", (d > 0 ? d : 0) }')"; }
# first_frame <log>: the time of the first recorded swap, waiting up to 60 s for it.
first_frame() {
    local i
    for i in $(seq 600); do
        [ -s "$1" ] && { head -1 "$1"; return; }
        sleep 0.1
    done
    return 1
}

echo "  load average $(cut -d' ' -f1-3 /proc/loadavg) at the start; shared machine: compare ratios, not rates"
# On a virtual machine, time the host gives to others shows as steal in /proc/stat; other
# tenants' load is invisible to the load average.
read -r _ cpu_start </proc/stat

# --- bare window: warm-up and measurement in one run of its own length ---
# bare_run <name>: one run of the bare window; sets <name>_from and <name>_to.
bare_run() {
    local name=$1 first
    (cd "$tmp" && BRINDLE_FRAME_LOG="$tmp/$name-frames.txt" LD_PRELOAD="$timer" \
        exec "$bare" "$(add "$(add "$warmup" "$seconds")" 1)") >"$tmp/$name-out.txt" 2>"$tmp/$name-err.txt" \
        || { echo "frametime: the bare window failed"; cat "$tmp/$name-err.txt"; exit 1; }
    first=$(head -1 "$tmp/$name-frames.txt" 2>/dev/null) || true
    [ -n "$first" ] || die "the bare window recorded no frame (is the swap timer preloaded?)"
    eval "${name}_from=$(add "$first" "$warmup")"
    eval "${name}_to=$(add "$(add "$first" "$warmup")" "$seconds")"
}
bare_run bare1
read -r _ samples_asked samples_got <"$tmp/bare1-out.txt" || true

# --- the program, its page faults sampled every second from its start ---
mkdir -p "$tmp/run" "$tmp/font"
ln -s "$root/kb" "$tmp/kb"
for f in "$root"/font/*; do ln -s "$f" "$tmp/font/"; done
start=$(now)
(cd "$tmp/run" && BRINDLE_FRAME_LOG="$tmp/frames.txt" LD_PRELOAD="$timer" exec "$program") >"$tmp/out.txt" 2>"$tmp/err.txt" &
pid=$!
(
    k=0
    while stat=$(cat "/proc/$pid/stat" 2>/dev/null); do
        # The fields after the command name: state is the first, minflt the eighth.
        set -- ${stat##*) }
        echo "$(now) $8"
        k=$((k + 1))
        sleep_until "$(add "$start" "$k")"
    done
) >"$tmp/faults.txt" &
sampler=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Artificial Shoal Study$' | head -1) || true
[ -n "$wid" ] || { echo "frametime: no window appeared"; cat "$tmp/err.txt"; exit 1; }
xdotool windowfocus --sync "$wid" || true
first=$(first_frame "$tmp/frames.txt") || die "no frame was recorded (is the swap timer preloaded?)"
paced_from=$(add "$first" "$warmup"); paced_to=$(add "$paced_from" "$seconds")
sleep_until "$paced_to"
key=$(now)
xdotool key x
unpaced_from=$(add "$key" "$warmup"); unpaced_to=$(add "$unpaced_from" "$seconds")
sleep_until "$unpaced_to"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
wait "$sampler" 2>/dev/null || true
pid='' sampler=''
# The bare window once more: the load drifts, so the reference brackets the program.
bare_run bare2

# phase <name> <log> <from> <to>: frame times of the swaps within [from, to); sets fps_<name>.
phase() {
    local name=$1 log=$2 from=$3 to=$4 n line
    awk -v from="$from" -v to="$to" 'NR > 1 && $1 >= from && $1 < to { print ($1 - last) * 1000 } { last = $1 }' \
        "$log" | sort -g >"$tmp/$name.txt"
    n=$(wc -l <"$tmp/$name.txt")
    if [ "$n" -eq 0 ]; then echo "  $name: no frames"; eval "fps_$name=0"; return; fi
    line=$(awk -v n="$n" -v span="$(add "$to" "-$from")" -v name="$name" '
        { t[NR] = $1 }
        END {
            p95 = int(n * 0.95); if (p95 < 1) p95 = 1
            printf "%.1f|  %-8s %6d frames in %4.1f s: %7.1f frames per second, median frame %7.3f ms, 95th percentile %7.3f ms\n",
                   n / span, name, n, span, n / span, t[int((n + 1) / 2)], t[p95]
        }' "$tmp/$name.txt")
    eval "fps_$name=${line%%|*}"
    echo "${line#*|}"
}
echo "  ${warmup} s warm-up, then ${seconds} s measured per phase"
phase bare1 "$tmp/bare1-frames.txt" "$bare1_from" "$bare1_to"
phase paced "$tmp/frames.txt" "$paced_from" "$paced_to"
phase unpaced "$tmp/frames.txt" "$unpaced_from" "$unpaced_to"
phase bare2 "$tmp/bare2-frames.txt" "$bare2_from" "$bare2_to"
[ -z "${samples_got:-}" ] || echo "  (bare1 and bare2: the bare window before and after the program; it asked for $samples_asked samples and got $samples_got)"
awk -v u="$fps_unpaced" -v b1="$fps_bare1" -v b2="$fps_bare2" 'BEGIN {
    b = (b1 + b2) / 2
    if (b > 0) printf "  unpaced / bare: %.3f (%.1f / %.1f frames per second, the mean of the two bare runs)\n", u / b, u, b }'

# Minor page faults: the rate of each sampled interval, split at the end of the warm-up.
awk -v start="$start" -v warmup="$warmup" '
    NR > 1 && $1 > last {
        rate = ($2 - faults) / ($1 - last)
        if (last - start < warmup - 0.5) {
            early += $2 - faults; early_t += $1 - last
            series = series sprintf(" %d", rate + 0.5)
            if (NR > 2 && (later == "" || rate > early_max)) { early_max = rate; later = "yes" }
        } else {
            late += $2 - faults; late_t += $1 - last
            if (rate > late_max) late_max = rate
        }
    }
    { last = $1; faults = $2 }
    END {
        if (early_t > 0)
            printf "  minor page faults: first %g s %.0f per second (from the second second on at most %s); each second:%s\n",
                   warmup, early / early_t, later == "" ? "-" : sprintf("%.0f", early_max), series
        if (late_t > 0)
            printf "  minor page faults: after the first %g s %.0f per second, at most %.0f in a second (%.0f s sampled)\n",
                   warmup, late / late_t, late_max, late_t
    }' "$tmp/faults.txt"

read -r _ cpu_end </proc/stat
awk -v a="$cpu_start" -v b="$cpu_end" 'BEGIN {
    n = split(a, x, " "); split(b, y, " ")
    for (i = 1; i <= n; i++) total += y[i] - x[i]
    if (total > 0 && n >= 8)
        printf "  CPU time stolen by the host during the run: %.1f%% (a quiet machine: about 0)\n", 100 * (y[8] - x[8]) / total }'
