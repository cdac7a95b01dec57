#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and makes its Debian
# package, talus_VERSION_ARCH.deb, in the working folder. Install it with
#   sudo apt install ./talus_*.deb
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --package
build="$root/build/package"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALUS_TESTS=OFF -DTALUS_TOOLS=OFF > /dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/deb/talus_*.deb
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$build/deb" > /dev/null
cp "$build"/deb/talus_*.deb .
ls talus_*.deb
