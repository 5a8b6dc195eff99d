#!/usr/bin/env bash
# Makes the Debian package from the build and checks it as a user gets it:
# its dependencies computed from the executables, every part of the program
# in its place, and, unpacked into a scratch root (never into the system),
# a command line that tells its version and draws an installed example.
#   deb_test.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack="$1"; build="$2"; version="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT

if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not make the package" >&2; exit 1
fi
deb=("$work/package"/molvex_"$version"_*.deb)
[ -f "${deb[0]}" ] || { ls "$work/package" >&2; echo "FAIL: no molvex_${version}_*.deb" >&2; exit 1; }

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Computed, not typed: dpkg-shlibdeps names the Qt libraries the programs link.
depends="$(dpkg-deb --field "${deb[0]}" Depends)"
for library in libqt6widgets6 libqt6svg6 libc6; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

root="$work/root"
dpkg-deb -x "${deb[0]}" "$root"
for file in usr/bin/molvex usr/bin/molvex-cli \
            usr/share/molvex/translations/molvex_ja.qm \
            usr/share/molvex/guide/en/index.md usr/share/molvex/guide/ja/index.md \
            usr/share/molvex/guide/images/fe-o-ellingham.png \
            usr/share/doc/molvex/examples/fe-cr-o.csv \
            usr/share/man/man1/molvex-cli.1.gz \
            usr/share/applications/org.molvex.Molvex.desktop \
            usr/share/metainfo/org.molvex.Molvex.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/org.molvex.Molvex.svg \
            usr/share/icons/hicolor/48x48/apps/org.molvex.Molvex.png; do
  [ -s "$root/$file" ] || fail "the package has no $file"
done
# The man page lists the options the commands declare.
if [ -s "$root/usr/share/man/man1/molvex-cli.1.gz" ]; then
  zcat "$root/usr/share/man/man1/molvex-cli.1.gz" | grep -qE -- 'log(\\)?-a(\\)?-all' ||
    fail "the man page does not list points --log-a-all"
fi
if [ "$failures" -ne 0 ]; then
  (cd "$root" && find . -type f | sort) >&2
  exit 1
fi

cli="$root/usr/bin/molvex-cli"
installed_version="$("$cli" --version)"
[ "$installed_version" = "molvex-cli (Molvex) $version" ] ||
  fail "the installed molvex-cli --version says '$installed_version'"
picture="$work/fe-cr-o.png"
if ! env -u DISPLAY -u WAYLAND_DISPLAY "$cli" render \
     "$root/usr/share/doc/molvex/examples/fe-cr-o.csv" -o "$picture" >"$work/render.log" 2>&1; then
  cat "$work/render.log"; fail "the installed molvex-cli could not draw an installed example"
elif [ "$(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
  fail "the installed molvex-cli wrote no PNG"
fi
[ "$failures" -eq 0 ] || exit 1
echo "$(basename "${deb[0]}"): Depends computed; unpacked, molvex-cli $version draws an example"
