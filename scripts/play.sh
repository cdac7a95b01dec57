#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/play" -DCMAKE_BUILD_TYPE=Release -DTALUS_TESTS=OFF -DTALUS_TOOLS=OFF > /dev/null
cmake --build "$root/build/play" --target talus -j"$(nproc)"
cd "$root"   # the game finds wave/ and keeps its save files here
exec "$root/build/play/talus"
