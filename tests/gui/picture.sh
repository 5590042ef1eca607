#!/usr/bin/env bash
# The drawn picture stays the same: guipicture renders three frames of one fixed world (seed 1,
# one thread, iteration 1 at frames 1830, 1860 and 1900: the first predator hunting and its
# prey's carcass, with state, group and risk colours, group and shoal centroids, interaction
# lines on and off) and each is compared with its reference in tests/data/gui/. Only
# anti-aliased edge pixels may differ, within the tolerance that guipicture compare names.
# BRINDLE_PICTURE_RECORD=1 writes the renderings as the new references instead.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/gui-lib.bash"
gui_begin "$@"
references=$BRINDLE_TEST_DATA/gui
names=(state-groups group-colours risk-centroid)

run=$(gui_layout "$tmp/layout")
mkdir -p "$tmp/out"
(cd "$run" && "$GUI_PICTURE" render "$tmp/out") >"$tmp/log" 2>&1 \
  || gui_fail "guipicture render failed: $(cat "$tmp/log")"

if [ -n "${BRINDLE_PICTURE_RECORD:-}" ]; then
  for name in "${names[@]}"; do convert "$tmp/out/$name.ppm" "$references/$name.png"; done
  echo "recorded ${names[*]} in $references"
  exit 0
fi

failed=()
for name in "${names[@]}"; do
  [ -f "$tmp/out/$name.ppm" ] || gui_fail "no rendering of $name"
  convert "$references/$name.png" -depth 8 "ppm:$tmp/$name-reference.ppm"
  if verdict=$("$GUI_PICTURE" compare "$tmp/$name-reference.ppm" "$tmp/out/$name.ppm"); then
    echo "$name: $verdict"
  else
    echo "$name: $verdict" >&2
    failed+=("$name")
  fi
done
((${#failed[@]} == 0)) || gui_fail "pictures differ from their references: ${failed[*]}"
echo "PASS"
