#!/usr/bin/env bash
# scripts/setup installs what dpkg-query does not report installed, and nothing when all is
# there. dpkg-query exits 1 as soon as one package is unknown to it, which is exactly the case of
# a new machine. It runs from a copy of the script with apt-get, sudo, dpkg-query and npm stubbed
# and fetch-fonts replaced, so nothing is installed.
#   setup_packages.sh <repository root>
set -euo pipefail
root=$1

work=$(mktemp -d "${TMPDIR:-/tmp}/brindle-setup.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/stubs"
cp -p "$root/scripts/setup" "$work/tree/scripts/"
printf '#!/bin/sh\necho fonts >>"%s/called"\n' "$work" >"$work/tree/scripts/fetch-fonts"
# dpkg-query knows the packages listed in $work/installed, as dpkg does: the others are errors.
cat >"$work/stubs/dpkg-query" <<STUB
#!/bin/bash
status=0
for p in "\${@:3}"; do
  if grep -qx -- "\$p" "$work/installed"; then echo "\$p install ok installed"
  else echo "dpkg-query: no packages found matching \$p" >&2; status=1; fi
done
exit \$status
STUB
printf '#!/bin/sh\necho "apt-get $*" >>"%s/called"\n' "$work" >"$work/stubs/apt-get"
printf '#!/bin/sh\nexec "$@"\n' >"$work/stubs/sudo"
printf '#!/bin/sh\nexit 0\n' >"$work/stubs/npm"
chmod +x "$work"/stubs/* "$work/tree/scripts/fetch-fonts"
export PATH="$work/stubs:$PATH"

# installed packages | arguments | the install line expected, or "none"
cases=(
  "g++ cmake make pkg-config libtbb-dev libboost-filesystem-dev libboost-system-dev libglfw3-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libfreetype-dev libx11-dev libgtest-dev libbenchmark-dev woff2|test|install -y -qq --no-install-recommends libimgui-dev xvfb xdotool x11-utils imagemagick"
  "g++ cmake make pkg-config libtbb-dev libboost-filesystem-dev libboost-system-dev libglfw3-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libfreetype-dev libimgui-dev libx11-dev libgtest-dev libbenchmark-dev woff2||none"
)
failures=0
for c in "${cases[@]}"; do
  IFS='|' read -r installed args expected <<<"$c"
  tr ' ' '\n' <<<"$installed" >"$work/installed"
  rm -f "$work/called"
  status=0
  read -ra argv <<<"$args"
  "$work/tree/scripts/setup" "${argv[@]}" >"$work/out" 2>&1 || status=$?
  got=$(grep '^apt-get install' "$work/called" 2>/dev/null | sed 's/^apt-get //' || true)
  [ -n "$got" ] || got=none
  if [ "$status" -ne 0 ] || [ "$got" != "$expected" ] || ! grep -qx fonts "$work/called"; then
    echo "FAIL: setup $args with $(wc -w <<<"$installed") packages installed: exit status $status, installed '$got', expected '$expected'" >&2
    sed 's/^/  /' "$work/out" >&2
    failures=$((failures + 1))
  fi
done
echo "${#cases[@]} cases, $failures failed"
[ "$failures" -eq 0 ]
