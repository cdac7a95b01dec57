#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build's suite
# (with the end-to-end run under a virtual X server), the sanitizer build's, and
# the browser version's in Chromium.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/install-deps.sh" --tests
"$root/scripts/check-format.sh"

cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DTALUS_WERROR=ON > /dev/null
cmake --build "$root/build/release" -j"$jobs"
ctest --test-dir "$root/build/release" --output-on-failure -j"$jobs"

cmake -S "$root" -B "$root/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DTALUS_SANITIZE=ON -DTALUS_WERROR=ON > /dev/null
cmake --build "$root/build/sanitize" -j"$jobs"
ctest --test-dir "$root/build/sanitize" --output-on-failure -j"$jobs" -LE e2e

# A short run of every fuzz target; scripts/fuzz.sh -runs=1000000 for a long one.
bash "$root/scripts/fuzz.sh" -max_total_time=5

# The browser version, built with emscripten and played in Chromium.
bash "$root/tests/web/run.sh"
