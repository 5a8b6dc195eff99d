#!/usr/bin/env bash
# Builds the Debian package of Molvex in one command: installs what is
# missing, builds the tree in build/ (or BUILD_DIR) and has CPack make
# molvex_VERSION_ARCH.deb from its install rules, into the current folder
# (or OUT_DIR). Install it with: apt-get install ./molvex_*.deb
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out_dir="$(realpath "${OUT_DIR:-.}")"
build="${BUILD_DIR:-$here/build}"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build"
staging="$build/package"
rm -rf "$staging"
cpack --config "$build/CPackConfig.cmake" -B "$staging" >"$build/cpack.log" 2>&1 ||
  { cat "$build/cpack.log"; echo "build-deb.sh: CPack failed" >&2; exit 1; }
package=("$staging"/molvex_*.deb)
cp "${package[0]}" "$out_dir/"
echo "Wrote $out_dir/$(basename "${package[0]}")"
