#!/usr/bin/env bash
# scripts/fetch-fonts with the registry out of reach (a closed local port): it fails with npm's
# own reason and says which four files can be put into font/ by hand, and it creates no font/
# folder and leaves nothing in the temporary folder. It runs from a copy of the script, so the
# copy's font/ is empty.
#   fetch_fonts_offline.sh <repository root>
set -euo pipefail
root=$1
for tool in npm woff2_decompress; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/brindle-fonts.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/tmp"
cp -p "$root/scripts/fetch-fonts" "$work/tree/scripts/"

status=0
npm_config_registry=http://127.0.0.1:9/ TMPDIR="$work/tmp" \
  "$work/tree/scripts/fetch-fonts" >"$work/out" 2>&1 || status=$?
cat "$work/out"

fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
grep -q 'ECONNREFUSED' "$work/out" || fail "npm's reason (ECONNREFUSED) is not shown"
grep -q "by hand" "$work/out" || fail "no hint to put the fonts into font/ by hand"
grep -qF "$work/tree/font/" "$work/out" || fail "the hint does not name the font folder"
for f in SteelFish-Rg.ttf SourceSansPro-Regular.otf SourceSansPro-It.otf SourceSansPro-Black.otf; do
  grep -qF "$f" "$work/out" || fail "the hint does not name $f"
done
[ ! -e "$work/tree/font" ] || fail "font/ was created though no font was fetched"
[ -z "$(ls -A "$work/tmp")" ] || fail "left in the temporary folder: $(ls -A "$work/tmp")"
echo "PASS"
