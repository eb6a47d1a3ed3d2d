#!/usr/bin/env bash
# An installed Velmora serves an application outside the tree: install this build, configure and
# build tests/support/installed with find_package(Velmora) and the installed toolchain file, and see
# the program's window on the screen.
#   installed_test.sh ARCH BUILD_FOLDER
set -euo pipefail
arch=$1 build=$2
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

toolchain=mingw-x86_64.cmake
[[ $arch == win32 ]] && toolchain=mingw-i686.cmake
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$here/../installed" -B "$work/app" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$work/prefix/lib/cmake/Velmora/$toolchain" \
  -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/app" >/dev/null

"$here/../run-test" --arch "$arch" --runs "$work" --shot "$work/shot.png" "$work/app/themed_window.exe"
inside=$(identify -format '%[pixel:p{70,300}]' "$work/shot.png")
outside=$(identify -format '%[pixel:p{1000,900}]' "$work/shot.png")
[[ $inside != "$outside" ]] || fail "no window in the screenshot"
echo "rig.installed_package passed"
