#!/usr/bin/env bash
# Runs every case of cases.txt through molvex-cli and compares what it prints
# (standard output, standard error, exit code) and the files it writes with
# the outputs kept in expected/. The model's arithmetic must not change by a
# bit, so the comparison is byte for byte; pictures are compared by their
# SHA-256 sums.
#   run_golden.sh CLI            compare
#   run_golden.sh CLI --update   write expected/ anew (only after a change
#                                that is meant to change the output)
set -uo pipefail
cli="$(realpath "$1")"; mode="${2:-compare}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
examples="$(cd "$here/../../examples" && pwd)"
data="$(cd "$here/../data" && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
expected="$here/expected"
[ "$mode" = --update ] && { rm -rf "$expected"; mkdir -p "$expected"; }

failures=0
while read -r name rest; do
  case "$name" in ''|'#'*) continue ;; esac
  # Words of the case line, with quotes, after putting in the folders.
  line="${rest//\$IN/$here/inputs}"; line="${line//\$EX/$examples}"; line="${line//\$DATA/$data}"
  line="${line//\$OUT/$work/$name}"
  eval "args=($line)"
  actual="$work/$name.txt"
  # Paths differ from machine to machine: strip the folders from the output;
  # the report's version line names the version and the day of the build.
  (cd "$work" && "$cli" "${args[@]}" >stdout 2>stderr; echo "exit $?" >code)
  {
    cat "$work/code"
    echo "--- stdout"; cat "$work/stdout"
    echo "--- stderr"; cat "$work/stderr"
    for file in "$work/$name".*; do
      [ "$file" = "$actual" ] && continue
      [ -e "$file" ] && echo "--- ${file##*/}: $(sha256sum <"$file" | cut -d' ' -f1)"
    done
  } | sed -e "s|$here/inputs|IN|g" -e "s|$examples|EX|g" -e "s|$data|DATA|g" -e "s|$work|OUT|g" \
      -e 's/^Molvex [0-9.]* (built on [^)]*)$/Molvex VERSION (built on DATE)/' >"$work/report"
  mv "$work/report" "$actual"
  # A number that is none must never pass for a result.
  if [ "$(cat "$work/code")" = "exit 0" ] && grep -Eqiw 'nan|inf|infinity' "$work/stdout"; then
    echo "golden case $name prints a value that is not a number and exits 0"
    failures=$((failures + 1))
  fi
  if [ "$mode" = --update ]; then
    cp "$actual" "$expected/$name.txt"
  elif ! cmp -s "$actual" "$expected/$name.txt"; then
    echo "golden case $name differs:"; diff "$expected/$name.txt" "$actual" | head -20
    failures=$((failures + 1))
  fi
done <"$here/cases.txt"
[ "$failures" = 0 ] && echo "every golden case matches" || { echo "$failures golden cases differ"; exit 1; }
