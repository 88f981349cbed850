#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The install test a packager would run: builds the Debian packages with the
# README's own commands in a fresh Debian 12 root that holds only the packages
# the README's apt-get line installs, runs lintian, desktop-file-validate and
# appstreamcli on them, then installs them into a fresh minimal Debian 12 root,
# runs every program there, starts the window under Xvfb and purges the
# packages again, leaving no file behind.
#
#   tools/package-check.sh prepare   needs the package archive: makes the two
#                                    roots (each kept for the next run while
#                                    what it is made from is the same)
#   tools/package-check.sh check     needs no network: everything else; run
#                                    inside a private network namespace (it
#                                    refuses the host's)
#   tools/package-check.sh           both, the check under tools/isolate.sh
#
# Work folder: build-pkg/ (VANTOR_PACKAGE_WORK to move it). Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
work=${VANTOR_PACKAGE_WORK:-$repo/build-pkg}
root=$work/debian12
build_root=$work/debian12-build
version=$(sed -nE '1s/^vantor \(([^)]+)\).*/\1/p' debian/changelog)
programs=(vantor vantor-cli vantor-sim)

# What the packages need at run time on a minimal system (their Depends, as
# dpkg-shlibdeps finds them), and the tools the check uses inside the root.
# A dependency missing here makes the install fail, so the list cannot hide one.
root_packages=(
  libqt6core6 libqt6gui6 libqt6network6 libqt6svg6 libqt6widgets6 qt6-qpa-plugins
  libc6 libgcc-s1 libstdc++6
  man-db xvfb x11-utils iproute2
  # F1 pressed in the window, and a screenshot of what it shows
  xdotool x11-apps
  # The firewalls' own tools read the package's profiles (never run on the host)
  ufw firewalld
)
mirrors=(
  "deb http://deb.debian.org/debian bookworm main"
  "deb http://deb.debian.org/debian bookworm-updates main"
  "deb http://deb.debian.org/debian-security bookworm-security main"
)

say() { printf '%s\n' "$*"; }
fail() {
  printf 'package check FAILED: %s\n' "$*" >&2
  exit 1
}

# The README's install commands, as a reader would copy them: the apt-get
# line and the build line of its Install section.
readme_command() {
  local line
  line=$(sed -n '/^## Install/,/^## [^I]/p' "$repo/README.md" | sed -n '/^```sh/,/^```/p' | grep -E "$1" | head -n 1)
  [ -n "$line" ] || fail "no line matching '$1' in the README's Install section"
  printf '%s\n' "$line"
}

# make_root DIR STAMP MMDEBSTRAP-ARGUMENTS...: a minimal Debian 12 root, made
# again only when what it is made from has changed.
make_root() {
  local dir=$1 stamp=$2; shift 2
  stamp=$(printf '%s\n' "$stamp" "${mirrors[@]}" | sha256sum | cut -c1-16)
  if [ -f "$dir/.vantor-root" ] && [ "$(cat "$dir/.vantor-root")" = "$stamp" ]; then
    say "Debian 12 root: $dir (kept)"
    return
  fi
  rm -rf "$dir"
  mkdir -p "$work"
  say "Making a minimal Debian 12 root in $dir"
  mmdebstrap --quiet --mode=root --variant=apt "$@" bookworm "$dir" "${mirrors[@]}"
  echo "$stamp" >"$dir/.vantor-root"
}

prepare() {
  local include
  include=$(IFS=,; echo "${root_packages[*]}")
  make_root "$root" "${root_packages[*]}" --include="$include"
  # The build root: nothing but what the README's apt-get line brings, with
  # apt's defaults (Recommends too), as on a freshly installed Debian 12.
  local apt_line
  apt_line=$(readme_command '^apt-get install ')
  VANTOR_APT_LINE="$apt_line -y -q" make_root "$build_root" "$apt_line" \
    --customize-hook='chroot "$1" env DEBIAN_FRONTEND=noninteractive sh -c "$VANTOR_APT_LINE" >/dev/null' \
    --customize-hook='chroot "$1" apt-get clean'
}

# Copies the tracked files as they are in the work tree, so the packages hold
# what would be committed and no build folder.
copy_sources() {
  local dest=$1
  rm -rf "$dest"
  mkdir -p "$dest"
  git -C "$repo" ls-files -z --cached --others --exclude-standard |
    (cd "$repo" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
    tar -C "$repo" --null -T - -cf - | tar -C "$dest" -xf -
}

# mount_root ROOT SCRATCH: ROOT under an overlay at SCRATCH/merged, with
# /proc, /dev and an empty /tmp: what runs there changes only SCRATCH/upper.
# Mounted in the caller's private mount namespace.
mount_root() {
  local lower=$1 scratch=$2
  mkdir -p "$scratch"/{upper,work,merged}
  mount -t overlay overlay -o "lowerdir=$lower,upperdir=$scratch/upper,workdir=$scratch/work" "$scratch/merged"
  mount -t proc proc "$scratch/merged/proc"
  mount --rbind /dev "$scratch/merged/dev"
  mount -t tmpfs tmpfs "$scratch/merged/tmp"
}

# The README's build line, run as root from the source folder in an overlay
# of the build root (which stays as prepare made it). Private mount and PID
# namespaces: every mount and process is gone when it ends.
build_in_root() {
  local scratch=$work/build-overlay m=$work/build-overlay/merged
  mount_root "$build_root" "$scratch"
  mkdir -p "$m/build"
  tar -C "$work/src" -cf - "vantor-$version" | tar -C "$m/build" -xf -
  # Folders end in "/", as git tells a folder's patterns from a file's.
  local listing='find . -mindepth 1 -maxdepth 3 \( -type d -printf "%P/\n" -o -printf "%P\n" \) | LC_ALL=C sort'
  (cd "$m/build/vantor-$version" && eval "$listing") >"$scratch/before-build"
  chroot "$m" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
    sh -c 'cd "/build/vantor-$1" && eval "$2"' sh "$version" "$build_line"
  rm -rf "$work/out" "$work/built"
  mkdir -p "$work/out" "$work/built"
  cp "$m/build"/*.deb "$m/build"/*.changes "$m/build"/*.buildinfo "$work/out/"
  # What the build left in the source folder, for the .gitignore check.
  (cd "$m/build/vantor-$version" && eval "$listing") | LC_ALL=C comm -13 "$scratch/before-build" - \
    >"$work/built/new-paths"
  cp "$m/build/vantor-$version"/obj-*/CMakeCache.txt "$work/built/"
}

build_packages() {
  local log=$work/build.log start=$SECONDS
  copy_sources "$work/src/vantor-$version"
  build_line=$(readme_command 'dpkg-buildpackage')
  say "as the README says: $build_line"
  rm -rf "$work/build-overlay"
  export -f build_in_root mount_root
  export work build_root version build_line
  if ! unshare --mount --pid --fork --propagation private bash -c 'set -euo pipefail; build_in_root' >"$log" 2>&1; then
    tail -n 60 "$log"
    rm -rf "$work/build-overlay"
    fail "the README's build in a root with only the README's packages; the whole log is $log"
  fi
  rm -rf "$work/build-overlay"
  say "built the packages in $((SECONDS - start)) s"
}

validate() {
  local changes=$work/out/vantor_${version}_$(dpkg --print-architecture).changes
  say "---- lintian"
  local out rc=0
  out=$(lintian --fail-on error,warning --info "$changes" 2>&1) || rc=$?
  out=$(grep -v 'running with root privileges' <<<"$out" || true)
  [ -n "$out" ] && say "$out"
  [ "$rc" -eq 0 ] || fail "lintian reports errors or warnings"
  say "(lintian: no errors, no warnings)"

  local unpacked=$work/unpacked
  rm -rf "$unpacked"
  for p in "${programs[@]}"; do dpkg-deb -x "$work/out/${p}_${version}_"*.deb "$unpacked"; done
  say "---- desktop-file-validate"
  out=$(desktop-file-validate "$unpacked/usr/share/applications/org.vantor.Vantor.desktop" 2>&1) ||
    fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
  say "(no output: valid)"
  say "---- appstreamcli validate --no-net"
  out=$(appstreamcli validate --no-net "$unpacked/usr/share/metainfo/org.vantor.Vantor.metainfo.xml" 2>&1) ||
    fail "appstreamcli: $out"
  say "$out"
  ! grep -qE '^(E|W):' <<<"$out" || fail "appstreamcli reports errors or warnings"

  say "---- no path of the build machine in the programs, no search path of their own"
  for p in "${programs[@]}"; do
    if strings "$unpacked/usr/bin/$p" | grep -F -e "$work" -e "$repo" -e "/build/vantor-$version"; then
      fail "$p holds a build path"
    fi
    # The system's libraries are found by the system's rules; a RUNPATH
    # ($ORIGIN and the like) would let a folder beside the program override them.
    if readelf -d "$unpacked/usr/bin/$p" | grep -E '\((RPATH|RUNPATH)\)'; then fail "$p carries a library search path"; fi
  done
  say "(none)"
}

# Runs in private mount and PID namespaces: every mount and process below is
# gone when it ends. The root itself stays untouched under an overlay.
in_root() {
  local scratch=$work/overlay m=$work/overlay/merged
  mount_root "$root" "$scratch"
  mkdir -p "$m/tmp/debs"
  cp "$work/out"/*_"$version"_*.deb "$m/tmp/debs/"
  root_run() { chroot "$m" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 "$@"; }
  # Every Vantor program runs in a network namespace of its own.
  isolated() { root_run unshare --net sh -c 'ip link set lo up && exec "$@"' sh "$@"; }
  expect_output() {
    local want=$1; shift
    local got
    got=$(isolated "$@" 2>&1) || fail "$* ended with an error: $got"
    grep -qF -- "$want" <<<"$got" || fail "$* printed '$got', not '$want'"
    say "ok: $* -> $(head -n 1 <<<"$got")"
  }

  say "---- install into a minimal Debian 12 root"
  root_run dpkg-query -W -f='${Package}\n' >"$scratch/before-packages"
  local arch debs=()
  arch=$(dpkg --print-architecture)
  for p in "${programs[@]}"; do debs+=("/tmp/debs/${p}_${version}_$arch.deb"); done
  root_run apt-get install -y -qq --no-install-recommends "${debs[@]}" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; fail "apt-get install of the packages"; }
  local added
  added=$(root_run dpkg-query -W -f='${Package}\n' | diff - "$scratch/before-packages" | grep '^<' | sort || true)
  [ "$added" = "$(printf '< %s\n' "${programs[@]}" | sort)" ] ||
    fail "the install brought packages beyond the three: $added"
  say "ok: installed ${programs[*]} with no other package"
  for p in "${programs[@]}"; do root_run dpkg -L "$p"; done | sort -u >"$scratch/files"

  expect_output "vantor-cli $version" vantor-cli --version
  expect_output "vantor $version" vantor --version
  expect_output "USAGE" vantor --help
  expect_output "vantor-sim - an emulator of QX9400 bridge devices" vantor-sim --help
  expect_output "vantor-sim $version" vantor-sim --version
  for p in "${programs[@]}"; do
    local page
    page=$(root_run man -w "$p") || fail "man -w $p"
    say "ok: man -w $p -> $page"
  done
  local f
  for f in /usr/share/applications/org.vantor.Vantor.desktop /usr/share/metainfo/org.vantor.Vantor.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/org.vantor.Vantor.svg /usr/share/vantor/manual.html \
    /usr/share/bash-completion/completions/vantor-cli /usr/share/bash-completion/completions/vantor-sim; do
    [ -s "$m$f" ] || fail "$f is missing"
  done
  for size in 16 22 24 32 48 64 128 256; do
    f=/usr/share/icons/hicolor/${size}x${size}/apps/org.vantor.Vantor.png
    file -b "$m$f" | grep -q "PNG image data, $size x $size" || fail "$f is not a $size px PNG"
  done
  say "ok: desktop entry, metainfo, manual, completions and icons (scalable, 16-256 px) in place"

  # The window on a real X server, with the X11 platform plugin; F1 in it,
  # with a recording xdg-open on the path and with no opener at all.
  cat >"$m/tmp/window.sh" <<'SCRIPT'
set -u
export DISPLAY=:7
# An adapter, as every PC has (a veth pair inside this namespace): without one
# the window stops at its start with "get local net information fail!".
ip link add eth0 type veth peer name eth1 && ip addr add 192.0.2.10/24 dev eth0 &&
  ip link set eth1 up && ip link set eth0 up || exit 1
Xvfb :7 -nolisten tcp >/tmp/xvfb.log 2>&1 &
for i in $(seq 100); do [ -e /tmp/.X11-unix/X7 ] && break; sleep 0.1; done
# until_seen SECONDS COMMAND...: polls COMMAND until it succeeds, while vantor runs.
# Only a mapped window counts: one that exists is not yet on the screen.
until_seen() {
  local tenths=$(($1 * 10)); shift
  for i in $(seq "$tenths"); do
    "$@" 2>/dev/null && return 0
    kill -0 "$app" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
named() { xdotool search --onlyvisible --name "^$1\$" | head -n 1 | grep .; }
start_window() {
  vantor -platform xcb >/tmp/vantor.log 2>&1 &
  app=$!
  until_seen 30 named "QX9400 Vantor Tool" >/dev/null || { cat /tmp/vantor.log; echo "no window"; exit 1; }
  main=$(named "QX9400 Vantor Tool")
}
press_f1() {
  timeout 10 xdotool windowfocus --sync "$main" && xdotool key F1
}
stop_window() { kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; return 0; }

case $1 in
  window)
    start_window
    xwininfo -root -tree | grep -F '("vantor" "vantor")'
    ! named vantor || { echo "a box came up at the start"; exit 1; }
    stop_window
    ;;
  opener)
    mkdir -p /tmp/opener
    printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>/tmp/opened\n' >/tmp/opener/xdg-open
    chmod +x /tmp/opener/xdg-open
    export PATH=/tmp/opener:$PATH
    start_window
    press_f1
    until_seen 10 test -s /tmp/opened || { echo "xdg-open was not called"; cat /tmp/vantor.log; exit 1; }
    stop_window
    cat /tmp/opened
    ;;
  no-opener)
    ! command -v xdg-open || { echo "the root has an xdg-open"; exit 1; }
    start_window
    press_f1
    until_seen 10 named vantor >/dev/null || { echo "no box came up"; cat /tmp/vantor.log; exit 1; }
    box=$(named vantor)
    # The box belongs to the window, and a person can look at what it says.
    xprop -id "$box" WM_TRANSIENT_FOR
    xwd -root -silent >/tmp/no-opener.xwd
    stop_window
    ;;
esac
SCRIPT
  local got
  got=$(isolated sh /tmp/window.sh window 2>&1) || fail "vantor showed no window under Xvfb: $got"
  say "ok: vantor -platform xcb showed its window \"QX9400 Vantor Tool\" under Xvfb"
  got=$(isolated sh /tmp/window.sh opener 2>&1) || fail "F1 with xdg-open: $got"
  [ "$got" = "file:///usr/share/vantor/manual.html" ] || fail "F1 gave xdg-open '$got', not the manual"
  say "ok: F1 hands xdg-open the manual's address: $got"
  got=$(isolated sh /tmp/window.sh no-opener 2>&1) || fail "F1 without an opener: $got"
  grep -q 'WM_TRANSIENT_FOR(WINDOW): window id' <<<"$got" || fail "F1 without an opener: the box is not the window's: $got"
  cp "$m/tmp/no-opener.xwd" "$work/no-opener.xwd"
  say "ok: F1 without an opener shows the window's box (screenshot: $work/no-opener.xwd)"

  say "---- the firewalls' names for UDP 50000"
  got=$(isolated ufw app info Vantor 2>&1) || fail "ufw app info Vantor: $got"
  [ "$(sed -n '/^Ports\?:/,$p' <<<"$got" | tail -n +2)" = "  50000/udp" ] ||
    fail "ufw's profile Vantor opens other than UDP 50000: $got"
  say "ok: ufw app info Vantor -> $(tr '\n' ' ' <<<"$got")"
  got=$(isolated firewall-offline-cmd --info-service=vantor 2>&1) || fail "firewall-offline-cmd: $got"
  grep -qx '  ports: 50000/udp' <<<"$got" && grep -qx '  protocols: *' <<<"$got" &&
    grep -qx '  source-ports: *' <<<"$got" || fail "firewalld's service vantor opens other than UDP 50000: $got"
  say "ok: firewall-offline-cmd --info-service=vantor -> $(tr -s '\n ' ' ' <<<"$got")"

  say "---- purge"
  root_run apt-get purge -y -qq "${programs[@]}" >"$scratch/purge.log" 2>&1 || { cat "$scratch/purge.log"; fail "purge"; }
  local left
  left=$(while read -r f; do [ -e "$m$f" ] && [ ! -d "$m$f" ] && echo "$f"; done <"$scratch/files" || true)
  [ -z "$left" ] || fail "files left after the purge: $left"
  # Anything else new in the root shows in the overlay's upper layer; dpkg's
  # and apt's own records and logs are expected to change, and /run (ufw's
  # lock) is a tmpfs on a running system.
  left=$(cd "$scratch/upper" && find . -mindepth 1 \( -type f -o -type l \) |
    grep -vE '^\./(var/lib/dpkg|var/lib/apt|var/cache|var/log|tmp|root|run|etc/ld\.so\.cache$)' || true)
  [ -z "$left" ] || fail "files left in the root after the purge: $left"
  say "ok: purge left no file behind"
}

check() {
  [ "$(id -u)" -eq 0 ] || fail "run as root (the check builds and installs in chroots)"
  # It runs the programs, and the build runs what it builds: never where an
  # adapter could carry a datagram off the machine, only in a namespace with
  # nothing but loopback.
  local adapters
  adapters=$(ip -o link show | awk -F': ' '{sub(/@.*/, "", $2); if ($2 != "lo") print $2}' | paste -sd ' ')
  [ -z "$adapters" ] ||
    fail "run in a private network namespace (tools/isolate.sh $0 check, or $0 with no argument); this one has $adapters"
  [ -f "$root/.vantor-root" ] && [ -f "$build_root/.vantor-root" ] ||
    fail "no Debian 12 roots: run tools/package-check.sh prepare first"
  local start=$SECONDS
  say "---- build the packages"
  build_packages
  # The build root holds no test library; the configure must not have looked
  # for one either.
  local found
  found=$(grep -hE '^(GTest|GMock|benchmark|Qt6Test)_DIR:' "$work/built/CMakeCache.txt" || true)
  [ -z "$found" ] || fail "the nocheck build looked for test libraries: $found"
  say "---- what the build leaves in the source folder is ignored by git"
  local unignored
  unignored=$(git -C "$repo" check-ignore --no-index --stdin --non-matching --verbose <"$work/built/new-paths" |
    sed -n 's/^::\t//p')
  [ -z "$unignored" ] || fail "build outputs that git status would show: $unignored"
  say "(all $(wc -l <"$work/built/new-paths") new paths ignored)"
  say "---- files per package"
  for p in "${programs[@]}"; do
    say "$p:"
    dpkg-deb -c "$work/out/${p}_${version}_"*.deb | awk '$NF !~ /\/$/ {print "  " $NF}'
  done
  validate
  rm -rf "$work/overlay"
  export -f in_root mount_root say fail
  export work root version repo
  export programs_list="${programs[*]}"
  unshare --mount --pid --fork --propagation private bash -c \
    'set -euo pipefail; read -r -a programs <<<"$programs_list"; in_root'
  rm -rf "$work/overlay"
  say "---- licence lines"
  local unlicensed
  unlicensed=$(tools/spdx.sh --check) || fail "files without an SPDX line (tools/spdx.sh --add writes them):
$unlicensed"
  say "(every source, build and script file has one)"
  say "package check passed in $((SECONDS - start)) s"
}

case ${1:-all} in
  prepare) prepare ;;
  check) check ;;
  all)
    prepare
    exec tools/isolate.sh "$repo/tools/package-check.sh" check
    ;;
  *)
    echo "usage: $0 [prepare|check]" >&2
    exit 2
    ;;
esac
