#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to gloam.
source "$(dirname "$0")/common.sh"
install_packages
build build/release Release -DGLOAM_TESTS=OFF
exec "$ROOT/build/release/src/app/gloam" "$@"
