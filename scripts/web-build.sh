#!/usr/bin/env bash
# Builds the game for web browsers into build/web/: talus.html and its files.
# With --serve, then serves that folder on http://127.0.0.1:${PORT:-8000}/talus.html.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --web
# Debian's emscripten finds its JavaScript modules there; a node from elsewhere
# does not look there by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S "$root" -B "$root/build/web-cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DTALUS_WEB_OUTPUT="$root/build/web" > /dev/null
cmake --build "$root/build/web-cmake" --target talus_web -j"$(nproc)"
if [ "${1:-}" = "--serve" ]; then
  port=${PORT:-8000}
  echo "Serving http://127.0.0.1:$port/talus.html (Ctrl+C stops)"
  cd "$root/build/web"
  exec python3 -m http.server --bind 127.0.0.1 "$port"
fi
