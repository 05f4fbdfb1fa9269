#!/usr/bin/env bash
# Builds the release build and prints every benchmark's figures beside its targets (OpenGL ones in
# a 1280 x 720 Xvfb screen). Figures are printed, never judged: the machines are shared and noisy,
# so compare side by side in one run. Extra arguments go to every benchmark program
# (scripts/bench.sh --benchmark_filter=Level_1).
source "$(dirname "$0")/common.sh"
install_packages
build build/release Release -DGLOAM_WERROR=ON
for b in "$ROOT"/build/release/bench/*_bench; do
  echo "== $(basename "$b")"
  xvfb-run -a -s "-screen 0 1280x720x24" "$b" --benchmark_min_time=0.05 "$@"
done
