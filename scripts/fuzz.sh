#!/usr/bin/env bash
# Runs each libFuzzer harness of fuzz/ for SECONDS (default 60), as many at once as there are
# cores, after replaying the kept regressions. Each harness starts from fuzz/corpus/<name>/ and keeps
# what it learns in build/fuzz/corpus/<name>/; a finding lands in build/fuzz/findings/<name>/ and
# makes the script fail. A file found there belongs in fuzz/regressions/<name>/ once it is fixed.
#   scripts/fuzz.sh [SECONDS]
source "$(dirname "$0")/common.sh"
seconds=${1:-60}
install_packages
build_fuzz
replay_regressions

run_harness() {
  local name=$1 seconds=$2 out="$ROOT/build/fuzz"
  mkdir -p "$out/corpus/$name" "$out/findings/$name"
  # An input may take at most 10 s and no allocation more than 512 MiB, under the sanitizers.
  if "$out/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=512 -rss_limit_mb=2560 \
      -print_final_stats=1 -artifact_prefix="$out/findings/$name/" "$out/corpus/$name" "$ROOT/fuzz/corpus/$name" \
      >"$out/fuzz-$name.log" 2>&1; then
    echo "$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/fuzz-$name.log" | grep -o '[0-9]*$') runs in $seconds s, no finding"
  else
    echo "$name: FINDING, see $out/fuzz-$name.log and $out/findings/$name/"
    return 1
  fi
}
export -f run_harness
export ROOT

harnesses=()
for source in "$ROOT"/fuzz/*_fuzz.cpp; do
  name=$(basename "$source" .cpp)
  harnesses+=("${name%_fuzz}")
done
printf '%s\n' "${harnesses[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_harness "$1" "$2"' _ {} "$seconds"
