#!/usr/bin/env bash
# Writes the man page of molvex-cli from the program's own help: help2man
# reads the usage and --version, and every command's --help (made from the
# options each command declares) becomes a subsection of COMMANDS, so that
# the page lists exactly the options the program takes.
#   man-page.sh MOLVEX_CLI OUTPUT.1.gz
set -euo pipefail
cli="$1"; output="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT

# Help text as roff: backslashes doubled, and a line that would start with a
# control character ('.' or "'") kept as text.
as_roff() { sed -e 's/\\/\\e/g' -e "s/^\([.']\)/\\\\\&\1/"; }

# The commands are the first words of the usage's "Commands:" list.
commands=$("$cli" --help | awk '/^Commands:/ {listing = 1; next} listing && /^$/ {exit}
                                  listing && /^  [a-z]/ {print $1}')
[ -n "$commands" ] || { echo "man-page.sh: no commands in '$cli --help'" >&2; exit 1; }

{
  echo '[COMMANDS]'
  for command in $commands; do
    echo ".SS $command"
    echo '.nf'
    "$cli" "$command" --help | as_roff
    echo '.fi'
  done
  echo '[EXAMPLES]'
  echo '.nf'
  echo 'molvex\-cli check /usr/share/doc/molvex/examples/fe\-cr\-o.csv'
  echo 'molvex\-cli render /usr/share/doc/molvex/examples/fe\-o\-t.csv \-\-t\-axis T \-o fe\-o\-t.png'
  echo 'molvex\-cli points /usr/share/doc/molvex/examples/fe\-cr\-o.csv \-\-cut "0,0,1,0=\-70"'
  echo '.fi'
  echo '[SEE ALSO]'
  echo 'The user guide, in the program (Help, User guide) and in'
  echo '/usr/share/molvex/guide.'
} >"$work/include.h2m"

# help2man sets the page's date from SOURCE_DATE_EPOCH when it is given.
help2man --no-info --no-discard-stderr --section=1 \
  --name="draw chemical potential diagrams from a data table, without a display" \
  --include="$work/include.h2m" --output="$work/page.1" "$cli"
gzip -9 -n -c "$work/page.1" >"$work/page.1.gz"
mv "$work/page.1.gz" "$output"
