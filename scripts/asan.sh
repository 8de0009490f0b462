#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (build dir $ASAN_BUILD, default build-asan) and runs it. Any sanitizer report fails
# the test that provoked it: undefined behaviour halts, and leaks are reported at exit.
#
# Cost, measured on 2 cores: the sanitizer build takes about 3.3 times the compiler
# time of the ordinary one (some 1,750 CPU seconds from scratch without ccache), and
# the suite runs in under a minute.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ASAN_BUILD:-$root/build-asan}"
jobs="${JOBS:-$(nproc)}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTYPELOOM_SANITIZE=ON \
  -DTYPELOOM_BENCH=OFF -DTYPELOOM_WERROR="${WERROR:-OFF}" >/dev/null
cmake --build "$build" -j "$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build" && ctest --output-on-failure -j "$jobs"
