#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour
# sanitizers) in build/fuzz and runs each one from its seeds in fuzz/seeds/NAME.
# Arguments go to every target, e.g. -runs=1000000 or -max_total_time=10.
# Usage: scripts/fuzz.sh [libFuzzer options] ; FUZZ_TARGETS="a b" limits the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALUS_FUZZ=ON > /dev/null
targets=${FUZZ_TARGETS:-$(cd "$root/fuzz" && ls ./*_fuzz.cpp | sed 's|^\./||; s|\.cpp$||')}
# shellcheck disable=SC2086
cmake --build "$build" --target $targets -j"$(nproc)"
for target in $targets; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$root/fuzz/seeds/$target" ] && seeds=("$root/fuzz/seeds/$target")
  echo "== $target"
  (cd "$build" && "./fuzz/$target" "$@" "$corpus" "${seeds[@]}" 2>&1 | tail -n 3)
done
