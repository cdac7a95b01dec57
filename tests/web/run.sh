#!/usr/bin/env bash
# The page in a real browser: builds it (scripts/web-build.sh), installs the
# pinned playwright-core beside this script when it is missing, and plays the
# page in Debian's Chromium. Fails, saying why, when a tool is missing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
fail() { echo "web test: $*" >&2; exit 1; }

bash "$root/scripts/web-build.sh" || fail "the page could not be built (is emscripten installed? scripts/install-deps.sh --web)"
[ -x /usr/bin/chromium ] || fail "/usr/bin/chromium is missing: install Debian's chromium (scripts/install-deps.sh --tests)"
command -v npm > /dev/null || fail "npm is missing: install Debian's npm (scripts/install-deps.sh --tests)"

cd "$here"
wanted=$(node -p "require('./package-lock.json').packages['node_modules/playwright-core'].version")
have=$(node -p "try { require('./node_modules/playwright-core/package.json').version } catch { '' }")
if [ "$wanted" != "$have" ]; then
  npm ci --no-audit --no-fund --loglevel=error || fail "npm could not install playwright-core $wanted"
fi
node --test page.test.mjs
