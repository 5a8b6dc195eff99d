#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS.
#   fuzz/run-fuzzers.sh SECONDS [reader|compute ...]
# The seed corpora in tests/data/fuzz/ are only read: what a run adds goes to
# build-fuzz/fuzz-runs/TARGET/corpus, kept from run to run, and a finding to
# build-fuzz/fuzz-runs/TARGET/ as crash-*, timeout-*, leak-* or oom-*. The
# script fails when a target found something.
# Extra libFuzzer options can come from FUZZ_ARGS, e.g. FUZZ_ARGS="-jobs=2".
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
  echo "usage: fuzz/run-fuzzers.sh SECONDS [reader|compute ...]" >&2
  exit 2
fi
seconds=$1
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(reader compute)
for t in "${targets[@]}"; do
  case "$t" in
    reader | compute) ;;
    *) echo "run-fuzzers: no target '$t' (reader, compute)" >&2; exit 2 ;;
  esac
done

scripts/install-deps.sh
build=build-fuzz
# As ./test does: warnings are errors only when asked for (CI asks).
werror=OFF
[ "${MOLVEX_WERROR:-0}" = 1 ] && werror=ON
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DMOLVEX_FUZZ=ON \
  -DMOLVEX_WERROR="$werror" >/dev/null
cmake --build "$build" --target $(printf 'molvex_fuzz_%s ' "${targets[@]}")

# Readable stacks for a finding, and every undefined behaviour with its stack.
export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer-14 || true)}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

failed=()
for t in "${targets[@]}"; do
  work="$build/fuzz-runs/$t"
  mkdir -p "$work/corpus"
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
  echo "=== fuzz $t for $seconds s"
  # One input may take at most 10 s and the process 2 GB: a slow or greedy
  # input is a finding like a crash.
  if ! "$build/bin/molvex_fuzz_$t" "$work/corpus" "tests/data/fuzz/$t" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$work/" -print_final_stats=1 "${dict[@]}" ${FUZZ_ARGS:-} 2>"$work/log"; then
    failed+=("$t")
  fi
  # The last progress line and the summary; the whole log stays in $work/log.
  grep -E '^#[0-9]+.*(pulse|DONE|NEW)' "$work/log" | tail -1 || true
  grep -E '^stat::number_of_executed_units|^Done ' "$work/log" || true
  if [[ " ${failed[*]} " == *" $t "* ]]; then
    echo "=== fuzz $t: FINDING"
    grep -E -A30 '^==[0-9]+==ERROR|runtime error|^ALARM|out-of-memory' "$work/log" | head -60
    ls "$work"/crash-* "$work"/timeout-* "$work"/leak-* "$work"/oom-* 2>/dev/null || true
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found something in: ${failed[*]} (inputs in $build/fuzz-runs/)"
  exit 1
fi
echo "fuzzing: nothing found"
