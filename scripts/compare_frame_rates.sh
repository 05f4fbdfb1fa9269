#!/usr/bin/env bash
# Frames a second of the story scenes' start views drawn by two builds in turn, scene by scene, on
# two cores of the software rasteriser in a 1280 x 720 window, so that both meet the same load of a
# shared machine; prints one row a scene: frames a second, draw calls (and the depth pre-pass's),
# the pixels the renderers shade in a frame, those times the lights computed for each, and the
# load average beside each figure.
#   scripts/compare_frame_rates.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR [SCENE...]
set -euo pipefail
before=$1 after=$2
shift 2
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(Level_1 Level_2 Level_3 Level_4 Level_5 Level_6 MainMenu Level_End_Death Level_End_FullGame)
export LIBGL_ALWAYS_SOFTWARE=1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

measure() {
  taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" "$1/bench/levels_bench" --benchmark_filter="^BM_FrameRate/$2/" \
    --benchmark_out="$3" --benchmark_out_format=json > /dev/null 2>&1
}

row() {
  python3 - "$@" <<'PY'
import json, sys
scene, files = sys.argv[1], sys.argv[2:]
runs = [json.load(open(f))["benchmarks"][0] for f in files]
def pair(key, fmt):
    return " / ".join(fmt % r[key] if key in r else "-" for r in runs)
print("%-19s %-13s %-13s %-11s %-17s %-17s %-11s %s" % (scene, pair("fps", "%.1f"), pair("draw_calls", "%d"),
      pair("depth_draws", "%d"), pair("lit_pixels", "%.0f"), pair("pixel_lights", "%.0f"), pair("load_avg", "%.0f"),
      runs[-1].get("label", "").split(",")[0]))
PY
}

printf "%-19s %-13s %-13s %-11s %-17s %-17s %-11s %s\n" scene fps draws depth_draws lit_pixels pixel_lights load device
for scene in "${scenes[@]}"; do
  measure "$before" "$scene" "$out/before.json"
  measure "$after" "$scene" "$out/after.json"
  row "$scene" "$out/before.json" "$out/after.json"
done
