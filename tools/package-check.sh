#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The install test a packager would run: builds the Debian packages, runs
# lintian, desktop-file-validate and appstreamcli on them, then installs them
# into a fresh minimal Debian 12 root, runs every program there, starts the
# window under Xvfb and purges the packages again, leaving no file behind.
#
#   tools/package-check.sh prepare   needs the package archive: makes the root
#                                    with the packages' dependencies (kept for
#                                    the next run while the list is the same)
#   tools/package-check.sh check     needs no network: everything else; run
#                                    inside a private network namespace
#   tools/package-check.sh           both, the check under tools/isolate.sh
#
# Work folder: build-pkg/ (VANTOR_PACKAGE_WORK to move it). Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
work=${VANTOR_PACKAGE_WORK:-$repo/build-pkg}
root=$work/debian12
version=$(sed -nE '1s/^vantor \(([^)]+)\).*/\1/p' debian/changelog)
programs=(vantor vantor-cli vantor-sim)

# What the packages need at run time on a minimal system (their Depends, as
# dpkg-shlibdeps finds them), and the tools the check uses inside the root.
# A dependency missing here makes the install fail, so the list cannot hide one.
root_packages=(
  libqt6core6 libqt6gui6 libqt6network6 libqt6svg6 libqt6widgets6 qt6-qpa-plugins
  libc6 libgcc-s1 libstdc++6
  man-db xvfb x11-utils iproute2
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

prepare() {
  local stamp
  stamp=$(printf '%s\n' "${root_packages[@]}" "${mirrors[@]}" | sha256sum | cut -c1-16)
  if [ -f "$root/.vantor-root" ] && [ "$(cat "$root/.vantor-root")" = "$stamp" ]; then
    say "Debian 12 root: $root (kept)"
    return
  fi
  rm -rf "$root"
  mkdir -p "$work"
  say "Making a minimal Debian 12 root in $root"
  local include
  include=$(IFS=,; echo "${root_packages[*]}")
  mmdebstrap --quiet --mode=root --variant=apt --include="$include" bookworm "$root" "${mirrors[@]}"
  echo "$stamp" >"$root/.vantor-root"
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

build_packages() {
  local label=$1; shift
  local log=$work/build-$label.log start=$SECONDS
  # The same source path every run, so ccache finds the last run's objects.
  copy_sources "$work/src/vantor-$version"
  rm -f "$work/src"/*.deb "$work/src"/*.ddeb "$work/src"/*.changes "$work/src"/*.buildinfo
  if command -v ccache >/dev/null; then
    # debhelper gives the build its own HOME, which would hide the cache.
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$work/src
    CCACHE_DIR=$(ccache --get-config cache_dir)
    export CCACHE_DIR
  fi
  if ! (cd "$work/src/vantor-$version" && env "$@" dpkg-buildpackage -us -uc -b) >"$log" 2>&1; then
    tail -n 60 "$log"
    fail "dpkg-buildpackage ($label); the whole log is $log"
  fi
  say "built the packages ($label) in $((SECONDS - start)) s"
}

validate() {
  local changes=$work/src/vantor_${version}_$(dpkg --print-architecture).changes
  say "---- lintian"
  local out rc=0
  out=$(lintian --fail-on error,warning --info "$changes" 2>&1) || rc=$?
  out=$(grep -v 'running with root privileges' <<<"$out" || true)
  [ -n "$out" ] && say "$out"
  [ "$rc" -eq 0 ] || fail "lintian reports errors or warnings"
  say "(lintian: no errors, no warnings)"

  local unpacked=$work/unpacked
  rm -rf "$unpacked"
  for p in "${programs[@]}"; do dpkg-deb -x "$work/src/${p}_${version}_"*.deb "$unpacked"; done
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

  say "---- no path of the build machine in the programs"
  for p in "${programs[@]}"; do
    if strings "$unpacked/usr/bin/$p" | grep -F -e "$work" -e "$repo"; then fail "$p holds a build path"; fi
  done
  say "(none)"
}

# Runs in private mount and PID namespaces: every mount and process below is
# gone when it ends. The root itself stays untouched under an overlay.
in_root() {
  local scratch=$work/overlay m
  m=$scratch/merged
  mkdir -p "$scratch"/{upper,work,merged}
  mount -t overlay overlay -o "lowerdir=$root,upperdir=$scratch/upper,workdir=$scratch/work" "$m"
  mount -t proc proc "$m/proc"
  mount --rbind /dev "$m/dev"
  mount -t tmpfs tmpfs "$m/tmp"
  mkdir -p "$m/tmp/debs"
  cp "$work/src"/*_"$version"_*.deb "$m/tmp/debs/"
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

  # The window on a real X server, with the X11 platform plugin.
  isolated sh -c '
    Xvfb :7 -nolisten tcp >/tmp/xvfb.log 2>&1 &
    for i in $(seq 100); do [ -e /tmp/.X11-unix/X7 ] && break; sleep 0.1; done
    DISPLAY=:7 vantor -platform xcb >/tmp/vantor.log 2>&1 &
    app=$!
    seen=
    for i in $(seq 300); do
      if DISPLAY=:7 xwininfo -root -tree 2>/dev/null | grep -q "\"QX9400 Vantor Tool\""; then seen=1; break; fi
      kill -0 $app 2>/dev/null || break
      sleep 0.1
    done
    DISPLAY=:7 xwininfo -root -tree 2>/dev/null | grep -F "(\"vantor\" \"vantor\")" || true
    kill $app 2>/dev/null; wait $app 2>/dev/null
    [ -n "$seen" ] || { cat /tmp/vantor.log; exit 1; }
  ' || fail "vantor showed no window under Xvfb"
  say "ok: vantor -platform xcb showed its window \"QX9400 Vantor Tool\" under Xvfb"

  say "---- purge"
  root_run apt-get purge -y -qq "${programs[@]}" >"$scratch/purge.log" 2>&1 || { cat "$scratch/purge.log"; fail "purge"; }
  local left
  left=$(while read -r f; do [ -e "$m$f" ] && [ ! -d "$m$f" ] && echo "$f"; done <"$scratch/files" || true)
  [ -z "$left" ] || fail "files left after the purge: $left"
  # Anything else new in the root shows in the overlay's upper layer; dpkg's
  # and apt's own records and logs are expected to change.
  left=$(cd "$scratch/upper" && find . -mindepth 1 \( -type f -o -type l \) |
    grep -vE '^\./(var/lib/dpkg|var/lib/apt|var/cache|var/log|tmp|root|etc/ld\.so\.cache$)' || true)
  [ -z "$left" ] || fail "files left in the root after the purge: $left"
  say "ok: purge left no file behind"
}

check() {
  [ "$(id -u)" -eq 0 ] || fail "run as root (the check installs into a chroot)"
  [ -f "$root/.vantor-root" ] || fail "no Debian 12 root: run tools/package-check.sh prepare first"
  local start=$SECONDS
  say "---- build the packages"
  build_packages nocheck DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)"
  # Without the test libraries: tests and their dependencies stay out.
  build_packages nocheck-profile DEB_BUILD_PROFILES=nocheck DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)"
  # dpkg-checkbuilddeps passed without the <!nocheck> packages being needed;
  # the configure must not have looked for them either.
  local found
  found=$(grep -hE '^(GTest|GMock|benchmark|Qt6Test)_DIR:' "$work/src/vantor-$version"/obj-*/CMakeCache.txt || true)
  [ -z "$found" ] || fail "the nocheck build looked for test libraries: $found"
  say "---- files per package"
  for p in "${programs[@]}"; do
    say "$p:"
    dpkg-deb -c "$work/src/${p}_${version}_"*.deb | awk '$NF !~ /\/$/ {print "  " $NF}'
  done
  validate
  rm -rf "$work/overlay"
  export -f in_root say fail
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
