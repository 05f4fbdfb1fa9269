#!/bin/sh
# Compiler launcher of the compile-alone checks: runs the compile command as a syntax check and
# leaves an empty object file behind, so that the build tool sees the check done until a file changes.
out=
prev=
for arg in "$@"; do
  [ "$prev" = -o ] && out=$arg
  prev=$arg
done
"$@" -fsyntax-only && : >"$out"
