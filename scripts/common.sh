# Shared by play.sh and test.sh: install what Debian 12 lacks, then configure and build.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libepoxy-dev libopenal-dev libbullet-dev librecast-dev
  nlohmann-json3-dev libsodium-dev libglm-dev libstb-dev libfreetype-dev libvorbis-dev vorbis-tools libtinygltf-dev fonts-dejavu-core libgtest-dev
  libgmock-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri clang-16 libclang-rt-16-dev)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them as root with:"
    echo "  apt-get install -y ${missing[*]}"
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# build DIR BUILD_TYPE [extra cmake args...]
# Unity builds compile each folder's files in batches: a clean build takes about 40 % less CPU time,
# which is what a fresh machine pays. Names at file scope must therefore differ within a folder.
build() {
  local dir=$1 type=$2
  shift 2
  cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DCMAKE_UNITY_BUILD=ON "$@" >/dev/null
  cmake --build "$ROOT/$dir" --parallel "$(nproc)"
}

# The libFuzzer harnesses of fuzz/: clang 16 (Debian 12's clang 14 cannot link the game library),
# with the address and undefined-behaviour sanitizers. -O1 with line tables only, as fuzzing builds
# usually are: on two cores it builds in half the time of -O2 -g and still names every line.
build_fuzz() {
  build build/fuzz None -DCMAKE_C_FLAGS="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
    -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 -DGLOAM_FUZZ=ON -DGLOAM_TESTS=OFF -DGLOAM_BENCH=OFF \
    -DGLOAM_WERROR=ON
}

# Runs every file of fuzz/regressions/<name>/ once through the harness <name>_fuzz; fails on the
# first one that crashes, leaks, hangs or allocates past the limit.
replay_regressions() {
  local dir name files
  for dir in "$ROOT"/fuzz/regressions/*/; do
    name=$(basename "$dir")
    files=("$dir"*)
    [ -e "${files[0]}" ] || continue
    echo "== replaying ${#files[@]} regressions of $name"
    "$ROOT/build/fuzz/fuzz/${name}_fuzz" -timeout=10 -malloc_limit_mb=512 "${files[@]}" >"$ROOT/build/fuzz/replay-$name.log" 2>&1 ||
      { tail -40 "$ROOT/build/fuzz/replay-$name.log"; echo "regression of $name failed"; return 1; }
  done
}
