#!/usr/bin/env bash
# Fails when a C++ source is not formatted as .clang-format says, and names
# the files; scripts/format.sh formats them. Uses clang-format 14 (Debian 12's),
# installed from scripts/packages.txt, since other versions format differently.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh
mapfile -t files < <(scripts/cxx-sources.sh)
[ ${#files[@]} -gt 0 ] || { echo "check-format: no C++ sources found" >&2; exit 1; }
unformatted=()
for file in "${files[@]}"; do
  clang-format-14 --style=file --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  printf '  %s\n' "${unformatted[@]}"
  echo "check-format: ${#unformatted[@]} of ${#files[@]} files are not formatted;" \
    "scripts/format.sh formats them (clang-format-14 --dry-run FILE shows what changes)" >&2
  exit 1
fi
echo "check-format: all ${#files[@]} files are formatted"
