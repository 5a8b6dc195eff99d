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

# The last progress line and the summary of a run; the whole log stays in
# its file. In one process libFuzzer ends with "Done N runs" and, asked for,
# its final stats. With -fork=N it prints neither, only a line per finished
# job: "#N: cov: C ft: F corp: I exec/s E oom/timeout/crash: a/b/c time: Ts
# job: J", N the runs of every job so far and E the last job's rate alone, so
# the whole run's rate is worked out from N and T.
print_summary() {
  local log=$1 last
  last=$(last_fork_line "$log")
  if [ -z "$last" ]; then
    grep -E '^#[0-9]+.*(pulse|DONE|NEW)' "$log" | tail -1 || true
    grep -E '^stat::number_of_executed_units|^Done ' "$log" || true
    return
  fi
  echo "$last"
  grep -E '^INFO: fuzzed for ' "$log" || true
  awk '{
    runs = substr($1, 2) + 0; seconds = 0
    for (i = 1; i < NF; ++i) if ($i == "time:") seconds = $(i + 1) + 0
    rate = seconds > 0 ? sprintf(" (%.0f a second)", runs / seconds) : ""
    printf "fork mode: %.0f runs in %d s%s\n", runs, seconds, rate
  }' <<<"$last"
}

last_fork_line() { grep -E '^#[0-9]+: cov:' "$1" | tail -1 || true; }

# Whether a run in fork mode met a crash, a timeout or an input that ran out
# of memory. With -ignore_crashes=1 (or -ignore_timeouts, -ignore_ooms)
# libFuzzer exits as its last job did, 0 after a finding in an earlier one:
# the counts of the last job line tell.
fork_run_found_something() {
  last_fork_line "$1" | awk '{
    for (i = 1; i < NF; ++i) if ($i == "oom/timeout/crash:") split($(i + 1), counts, "/")
    found = counts[1] + counts[2] + counts[3] > 0
  } END { exit !found }'
}

failed=()
for t in "${targets[@]}"; do
  work="$build/fuzz-runs/$t"
  mkdir -p "$work/corpus"
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
  echo "=== fuzz $t for $seconds s"
  # One input may take at most 10 s and the process 2 GB: a slow or greedy
  # input is a finding like a crash.
  status=0
  "$build/bin/molvex_fuzz_$t" "$work/corpus" "tests/data/fuzz/$t" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/" -print_final_stats=1 "${dict[@]}" ${FUZZ_ARGS:-} 2>"$work/log" ||
    status=$?
  print_summary "$work/log"
  if [ "$status" -ne 0 ] || fork_run_found_something "$work/log"; then
    failed+=("$t")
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
