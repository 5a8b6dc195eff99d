#!/usr/bin/env bash
# Prints the C++ sources that the project's format applies to, one per line,
# as paths from the top of the tree: every .cpp and .h under the code folders.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
find core cli ui app render python tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort
