#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the release build with all labels (render
# tests under Xvfb), the sanitizer build with the unit and scene tests, and the fuzz regressions;
# the benchmarks' figures are scripts/bench.sh's. The sanitizer build also compiles every source
# file and every header on its own (as a syntax check, without unity batches or precompiled
# headers), so that neither speed-up hides a missing include.
# Both builds treat warnings as errors, so a clean build stays clean.
source "$(dirname "$0")/common.sh"
install_packages
jobs=$(nproc)

build build/release Release -DGLOAM_WERROR=ON
(cd "$ROOT/build/release" && xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j "$jobs")

build build/sanitize Debug -DGLOAM_SANITIZE=ON -DGLOAM_BENCH=OFF -DGLOAM_WERROR=ON -DGLOAM_COMPILE_ALONE=ON
(cd "$ROOT/build/sanitize" && LSAN_OPTIONS="suppressions=$ROOT/tests/support/leak_suppressions.txt" \
  ctest --output-on-failure -j "$jobs" -L "unit|scene")

# Every input that once broke a reader, once more through its fuzz harness (scripts/fuzz.sh runs
# the harnesses for longer).
build_fuzz
replay_regressions
