#!/usr/bin/env bash
# `molvex-cli render -o OLD` on a disk that fills, in every format: the run
# fails with exit code 1 and the system's reason, says nothing of a written
# file, and OLD keeps every byte with no other file left beside it.
#   full_disk_test.sh CLI TABLE size-limit   a file size limit (ulimit -f) stands
#                                            for the full disk
#   full_disk_test.sh CLI TABLE tmpfs        a real one: a 64 KB tmpfs filled to
#                                            the last byte (needs root; exits 77,
#                                            skipped, where it cannot mount)
set -uo pipefail
cli="$(realpath "$1")"; table="$2"; mode="$3"
work="$(mktemp -d)"; disk="$work/disk"; mkdir "$disk"
trap 'umount "$disk" 2>/dev/null; rm -rf "$work"' EXIT

case "$mode" in
  size-limit)
    reason="File too large"
    # Ignored, SIGXFSZ no longer ends the program: the write fails instead.
    render() { bash -c 'trap "" XFSZ; ulimit -f 1; exec "$@"' limit "$cli" render "$table" -o "$1"; }
    fill() { :; } ;;
  tmpfs)
    if [ "$(id -u)" != 0 ] || ! mount -t tmpfs -o size=64k molvex-full-disk "$disk" 2>/dev/null; then
      echo "a tmpfs cannot be mounted here: skipped"; exit 77
    fi
    reason="No space left on device"
    render() { "$cli" render "$table" -o "$1"; }
    fill() { dd if=/dev/zero of="$disk/filler" bs=1k 2>/dev/null; } ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac

failures=0
fail() { echo "FAIL (.$extension): $1"; failures=$((failures + 1)); }
for extension in png bmp jpg svg pdf emf; do
  old="$disk/old.$extension"
  printf 'the old %s file\n' "$extension" >"$old"
  cp "$old" "$work/expected"
  fill
  before="$(ls -A "$disk")"
  render "$old" >"$work/out" 2>"$work/err"; code=$?
  [ "$code" = 1 ] || fail "exit code $code, not 1"
  grep -qxF "molvex-cli: cannot write $old: $reason" "$work/err" ||
    fail "standard error: $(cat "$work/err")"
  [ -s "$work/out" ] && fail "standard output: $(cat "$work/out")"
  cmp -s "$old" "$work/expected" || fail "the old file changed: $(wc -c <"$old") bytes"
  [ "$(ls -A "$disk")" = "$before" ] || fail "files left: $(ls -A "$disk" | tr '\n' ' ')"
  rm -f "$disk"/*
done
[ "$failures" = 0 ] && echo "every format kept the old file ($mode)" || exit 1
