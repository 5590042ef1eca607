#!/usr/bin/env bash
# Every command answers -h and --help with its usage on the standard output and exit status 0,
# and an unknown argument with its usage on the standard error and exit status 2, without
# running anything. The commands run from a copy of the tree's scripts, with the tools they could
# start (package managers, CMake, npm, Xvfb, compilers) replaced by stubs that note their call:
# a help that falls through to the real work shows up as a stub call or a new file.
#   commands.sh <repository root> <shoalstats binary>
set -euo pipefail
root=$1 shoalstats=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/brindle-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=$work/tree
mkdir -p "$tree/scripts" "$tree/tools" "$work/cwd" "$work/tmp" "$work/stubs"
cp -p "$root/run" "$root/test" "$tree/"
cp -p "$root"/scripts/* "$tree/scripts/"
cp -p "$root/tools/kbgen.py" "$tree/tools/"

for tool in apt-get sudo dpkg-query cmake ctest make g++ clang++ npm xvfb-run Xvfb xdotool taskset; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/called"\nexit 1\n' "$tool" "$work" >"$work/stubs/$tool"
  chmod +x "$work/stubs/$tool"
done
export PATH="$work/stubs:$PATH" TMPDIR="$work/tmp"

# command | arguments | expected status. Every script in scripts/ takes part, so a new one
# without a usage fails here.
cases=()
commands=(run test)
for f in "$root"/scripts/*; do [ -x "$f" ] && commands+=("scripts/$(basename "$f")"); done
commands+=(kbgen shoalstats)
for command in "${commands[@]}"; do
  cases+=("$command|-h|0" "$command|--help|0" "$command|--no-such-option|2")
done
cases+=(
  "run|extra|2"                 # the program takes no arguments, so neither does ./run
  "test|--quick --help|0"
  "test|--quick extra|2"
  "scripts/setup|program --help|0"
  "scripts/setup|no-such-group|2"
  "scripts/screenshot|soon|2"   # SECONDS is a whole number
  "scripts/screenshot|10 20|2"
  "scripts/bench|BM_A BM_B|2"
  "kbgen|one two|2"
  "shoalstats|1 10 --help|0"
  "shoalstats|1|2"
)

snapshot() { (cd "$work" && find tree cwd tmp -printf '%p %s %T@\n' | sort); }
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
for c in "${cases[@]}"; do
  IFS='|' read -r command args expected <<<"$c"
  read -ra argv <<<"$args"
  case $command in
    kbgen) run=(python3 "$tree/tools/kbgen.py") ;;
    shoalstats) run=("$shoalstats") ;;
    *) run=("$tree/$command") ;;
  esac
  before=$(snapshot)
  rm -f "$work/called"
  status=0
  (cd "$work/cwd" && timeout 60 "${run[@]}" "${argv[@]}") >"$work/out" 2>"$work/err" || status=$?
  what="$command $args"
  [ "$status" -eq "$expected" ] || fail "$what: exit status $status, expected $expected"
  if [ "$expected" -eq 0 ]; then
    grep -q '^usage: ' "$work/out" || fail "$what: no usage on the standard output"
  else
    grep -q '^usage: ' "$work/err" || fail "$what: no usage on the standard error"
  fi
  [ ! -f "$work/called" ] || fail "$what: ran $(head -3 "$work/called" | tr '\n' ';')"
  [ "$before" = "$(snapshot)" ] || fail "$what: changed files: $(diff <(echo "$before") <(snapshot) | grep '^[<>]' | head -5 | tr '\n' ';')"
done
echo "${#cases[@]} cases, $failures failed"
[ "$failures" -eq 0 ]
