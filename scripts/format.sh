#!/usr/bin/env bash
# Formats every C++ source in place as .clang-format says, with clang-format 14
# (the version scripts/check-format.sh checks with).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh
scripts/cxx-sources.sh | while IFS= read -r file; do
  clang-format-14 --style=file -i "$file"
done
echo "format: done; git diff shows what changed"
