#!/usr/bin/env bash
# CI's check of the Debian package as a user installs it: builds the .deb,
# installs it with apt-get (which brings in what its computed dependencies
# name), validates the installed desktop entry and metainfo, runs the
# installed command line and window, and removes the package again. It
# changes the system, so it runs only in CI (CI=true) as root, and says so
# and does nothing elsewhere.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if [ "${CI:-}" != true ] || [ "$(id -u)" -ne 0 ]; then
  echo "deb-install-check.sh: installs into the system, so it runs only in CI as root; skipped"
  exit 0
fi
work="$(mktemp -d)"
cleanup() {
  dpkg -s molvex >/dev/null 2>&1 && DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq molvex >/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

OUT_DIR="$work" scripts/build-deb.sh
(cd "$work" && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./molvex_*.deb)

desktop-file-validate /usr/share/applications/org.molvex.Molvex.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.molvex.Molvex.metainfo.xml

# From a folder of its own, so that nothing of the build tree is at hand.
cd "$work"
/usr/bin/molvex-cli --version
/usr/bin/molvex-cli render /usr/share/doc/molvex/examples/fe-o-t.csv --t-axis T -o fe-o-t.png
[ -s fe-o-t.png ]
# The window starts from the installed files and keeps running until stopped.
QT_QPA_PLATFORM=offscreen /usr/bin/molvex /usr/share/doc/molvex/examples/fe-o.csv &
window=$!
sleep 5
kill -0 "$window" || { wait "$window"; echo "the installed molvex stopped at once" >&2; exit 1; }
kill "$window"; wait "$window" 2>/dev/null || true
echo "the installed package validates, draws an example and opens its window"
