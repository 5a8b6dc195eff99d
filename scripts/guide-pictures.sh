#!/usr/bin/env bash
# Draws the pictures of the user guide (docs/guide/images) again with the
# program's own command line, from the examples, with the options the guide's
# pages name. Run it after a change to the examples or to the drawing.
#   scripts/guide-pictures.sh [MOLVEX_CLI]     (default: build/bin/molvex-cli)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cli="${1:-build/bin/molvex-cli}"
images=docs/guide/images
[ -x "$cli" ] || { echo "guide-pictures.sh: $cli is not built" >&2; exit 1; }

draw() {
  local picture="$1"; shift
  "$cli" render "$@" --seed 1 -o "$images/$picture"
}

# An Ellingham-type diagram: Fe-O with T as an axis, mu(Fe) projected.
draw fe-o-ellingham.png examples/fe-o-t.csv --t-axis T --x T --y "RTln a(O2)" --z none \
  --w "mu(Fe)" --label "RTln a(O2)=RTln p(O2)"
# The same system in three dimensions: mu(Fe), RTln p(O2) and T.
draw fe-o-t-3d.png examples/fe-o-t.csv --t-axis T --label "RTln a(O2)=RTln p(O2)"
# Fe-Cr-O in three dimensions, then cut at log a(O2) = -70, then that section
# as a diagram of its own.
draw fe-cr-o-3d.png examples/fe-cr-o.csv
draw fe-cr-o-cut.png examples/fe-cr-o.csv --cut "0,0,1,0=-70"
draw fe-cr-o-section.png examples/fe-cr-o.csv --z none --param "log a(O2)=-70"
# A Kellogg diagram: Cu-S-O, log p(S2) against log p(O2), mu(Cu) projected,
# with the table's SO2 isobars.
draw cu-s-o-kellogg.png examples/cu-s-o.csv --x "log p(O2)" --y "log p(S2)" --z none \
  --w "mu(Cu)"
# A Pourbaix diagram: Cu-H2O, E against pH, mu(Cu) projected, with the water lines.
draw cu-h2o-pourbaix.png examples/cu-h2o.csv --x pH --y E --z none --w "mu(Cu)"
# A ternary imported from computed entries, then drawn.
imported="$(mktemp --suffix=.csv)"
trap 'rm -f "$imported"' EXIT
"$cli" import examples/fe-cr-o-entries.json --elements Fe,Cr,O --limits -5,0 \
  -o "$imported" >/dev/null
draw fe-cr-o-imported.png "$imported"

# The Python page's picture is the one its notebook draws, with the module of
# the same build; without the module the picture is left as it is.
root="$PWD"
module="$root/$(dirname "$cli")/../python"
[[ "$cli" = /* ]] && module="$(dirname "$cli")/../python"
if PYTHONPATH="$module" /usr/bin/python3 -c "import molvex" 2>/dev/null; then
  (cd "$images" && PYTHONPATH="$module" MOLVEX_EXAMPLES="$root/examples" \
    /usr/bin/python3 "$root/python/examples/cu_h2o_notebook.py" >/dev/null)
else
  echo "guide-pictures.sh: no Python module molvex beside $cli;" \
    "cu-h2o-ions-1e-2.png is left as it is" >&2
fi
