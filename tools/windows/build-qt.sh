#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Makes the Qt SDK for the Windows build where ../shared/qt6-mingw is absent:
# Qt 6.4.2 (Core, Gui, Widgets, Network, Test, Concurrent, Xml and the windows
# platform plugin) for x86_64-w64-mingw32, from Debian 12's qt6-base source,
# with Debian's posix-threads mingw-w64 compiler, configured as that SDK was.
#
#   tools/windows/build-qt.sh [OUTPUT_FOLDER]     (default: build-qt-mingw)
#
# Leaves OUTPUT_FOLDER/qt6.4.2-mingw-w64-x86_64.tar.xz, which unpacks to
# qt6-mingw/; tools/windows/build.sh takes it with
#   VANTOR_QT_MINGW_TARBALL=OUTPUT_FOLDER/qt6.4.2-mingw-w64-x86_64.tar.xz
# About 45 minutes on 2 cores, and a few GB of disk. Needs the network for
# the source package (apt-get source): run it outside tools/isolate.sh.
# ./test.sh never runs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(readlink -f "${1:-$root/build-qt-mingw}")
mkdir -p "$out"
cd "$out"

version=6.4.2
jobs=${VANTOR_JOBS:-2}

# The compiler, Debian's host Qt tools (moc, rcc, uic; the SDK's QT_HOST_PATH)
# and what the source package needs to be fetched and configured.
"$root/tools/install-deps.sh" "$root/tools/windows/qt-build-packages.txt"

# ---- The source: Debian's qt6-base, as Debian 12 ships it
if [ ! -d qtbase-everywhere-src-$version ]; then
  # Debian 12 lists its mirror in deb822 form with a Signed-By; a source
  # entry for the same mirror must name the same key, or apt refuses both.
  if ! grep -rqsE '^deb-src .*bookworm|^Types:.*deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    cat >/etc/apt/sources.list.d/vantor-qt-source.sources <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    apt-get update -qq || { rm -f /etc/apt/sources.list.d/vantor-qt-source.sources; exit 1; }
  fi
  apt-get source qt6-base="$version+dfsg-10"
  # Debian's own patches are applied by dpkg-source; the folder keeps
  # upstream's name.
  src=$(find . -maxdepth 1 -type d -name "qt6-base-$version*" | head -n 1)
  [ -n "$src" ] && mv "$src" qtbase-everywhere-src-$version
fi

# ---- The toolchain file the SDK carries (and was built with)
toolchain=$out/mingw-w64-x86_64.cmake
cat >"$toolchain" <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

# ---- Configure and build
prefix=$out/stage/qt6-mingw
rm -rf "$out/build" "$out/stage"
mkdir -p "$out/build"
cd "$out/build"
"../qtbase-everywhere-src-$version/configure" -prefix "$prefix" -xplatform win32-g++ \
  -qt-host-path /usr -release -nomake tests -nomake examples -no-opengl -no-dbus \
  -no-feature-sql -no-feature-printsupport -no-feature-vulkan -qt-zlib -qt-libpng \
  -qt-libjpeg -qt-pcre -qt-freetype -qt-harfbuzz -no-icu -no-openssl -- \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -G Ninja
# Debian's source leaves out wintab.h, which tablet support includes: the
# build stops there, so tablet support goes.
cmake -DFEATURE_tabletevent=OFF .
ninja -j "$jobs"
ninja install

# ---- Make the prefix movable: Qt's toolchain file loads the mingw-w64 one
# from beside it rather than from where it was built.
cp "$toolchain" "$prefix/lib/cmake/mingw-w64-x86_64.cmake"
sed -i 's|^set(__qt_initially_configured_toolchain_file .*)$|set(__qt_initially_configured_toolchain_file "${CMAKE_CURRENT_LIST_DIR}/../mingw-w64-x86_64.cmake")|' \
  "$prefix/lib/cmake/Qt6/qt.toolchain.cmake"
grep -q 'CMAKE_CURRENT_LIST_DIR}/../mingw-w64-x86_64.cmake' "$prefix/lib/cmake/Qt6/qt.toolchain.cmake"

tar -C "$out/stage" -cJf "$out/qt$version-mingw-w64-x86_64.tar.xz" qt6-mingw
echo "The SDK: $out/qt$version-mingw-w64-x86_64.tar.xz"
echo "Use it: VANTOR_QT_MINGW_TARBALL=$out/qt$version-mingw-w64-x86_64.tar.xz tools/windows/build.sh"
