#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$root/build/release" --target talus -j"$(nproc)"
cd "$root"   # the game finds wave/ and keeps its save files here
exec "$root/build/release/talus"
