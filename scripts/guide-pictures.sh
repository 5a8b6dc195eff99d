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
