#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a user gets there:
# the program, the command line and the compiled Japanese catalogue, and an
# installed command line that reads a data file.
#   install_test.sh CMAKE BUILD_DIR CONFIG DATA_FILE
set -euo pipefail
cmake="$1"; build="$2"; config="$3"; data="$4"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

if ! "$cmake" --install "$build" --config "$config" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install into a fresh prefix failed" >&2; exit 1
fi

failures=0
for program in bin/molvex bin/molvex-cli; do
  if [ ! -f "$prefix/$program" ] || [ ! -x "$prefix/$program" ]; then
    echo "FAIL: $program is not installed as an executable" >&2; failures=$((failures + 1))
  fi
done
catalogue=share/molvex/translations/molvex_ja.qm
if [ ! -s "$prefix/$catalogue" ]; then
  echo "FAIL: $catalogue is missing or empty" >&2; failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || { echo "Installed files:" >&2; (cd "$prefix" && find . -type f) >&2; exit 1; }

# The installed command line runs on its own, outside the build tree.
if ! QT_QPA_PLATFORM=offscreen "$prefix/bin/molvex-cli" check "$data" >"$work/check.out" 2>&1; then
  cat "$work/check.out"
  echo "FAIL: the installed molvex-cli check $data did not exit with 0" >&2; exit 1
fi

# The Python module, where the build made one: where Debian's python3 looks
# under the prefix (lib/python3.X/dist-packages, as under /usr/local), and
# importable from there.
if compgen -G "$build/python/molvex*.so" >/dev/null; then
  expected=$(/usr/bin/python3 -c "import os, sysconfig; print(os.path.relpath(sysconfig.get_path('platlib'), '/usr/local'))")
  module=$(cd "$prefix" && find . -name 'molvex*.so' | sed 's|^\./||' | head -n 1)
  if [ -z "$module" ] || [ "$(dirname "$module")" != "$expected" ]; then
    echo "FAIL: the Python module is not installed into $expected (found: ${module:-nothing})" >&2
    exit 1
  fi
  if ! PYTHONPATH="$prefix/$expected" /usr/bin/python3 -c "import molvex" >"$work/import.out" 2>&1; then
    cat "$work/import.out"
    echo "FAIL: the installed Python module does not import" >&2; exit 1
  fi
  echo "installed: the Python module in $expected, and it imports"
fi
echo "installed: bin/molvex, bin/molvex-cli, $catalogue; the installed molvex-cli check runs"
