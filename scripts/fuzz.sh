#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang, libFuzzer and the address and
# undefined-behaviour sanitizers (build dir $FUZZ_BUILD, default build-fuzz) and runs
# each for $FUZZ_SECONDS seconds (default 60). Without arguments every target runs, one
# after the other; name targets to run only those (catalog_file records_file …).
#
# The committed corpus tests/fuzz/corpus/<target>/ seeds each run and is never written;
# what a run discovers goes to $FUZZ_BUILD/corpus/<target>/, and a crashing input to
# $FUZZ_BUILD/crashes/<target>/. Copy a crash into tests/fuzz/corpus/<target>/ once it
# is fixed: `make test` replays that folder, so the case stays covered.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
jobs="${JOBS:-$(nproc)}"

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTYPELOOM_FUZZ=ON -DTYPELOOM_BENCH=OFF >/dev/null
cmake --build "$build" --target typeloom_fuzzers -j "$jobs"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for program in "$build"/bin/fuzz_*; do targets+=("$(basename "$program" | sed 's/^fuzz_//')"); done
fi

export QT_QPA_PLATFORM=offscreen
# The store targets create and remove files at every input; on a memory file system
# that costs a fraction of what it costs on a disk.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

failed=()
summary=()
for target in "${targets[@]}"; do
  program="$build/bin/fuzz_$target"
  seeds="$root/tests/fuzz/corpus/$target"
  work="$build/corpus/$target"
  crashes="$build/crashes/$target"
  mkdir -p "$work" "$crashes"
  dict=()
  case "$target" in *_file) dict=(-dict="$root/tests/fuzz/json.dict") ;; esac
  log="$build/fuzz-$target.log"
  echo "== fuzz_$target for ${seconds}s (log: $log)"
  status=0
  "$program" "$work" "$seeds" "${dict[@]}" -max_total_time="$seconds" -timeout=20 \
    -rss_limit_mb=2048 -max_len="${FUZZ_MAX_LEN:-16384}" -print_final_stats=1 \
    -artifact_prefix="$crashes/" >"$log" 2>&1 || status=$?
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
  summary+=("fuzz_$target: $runs executions in ${seconds}s")
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    echo "!! fuzz_$target found a fault; input in $crashes/:"
    grep -E 'ERROR|fuzz check failed|runtime error|Test unit written' "$log" | head -20 || true
  fi
done

printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "faults found by: ${failed[*]}"
  exit 1
fi
