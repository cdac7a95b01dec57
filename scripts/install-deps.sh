#!/usr/bin/env bash
# Installs what building and playing need on Debian 12 or Ubuntu; with --package,
# also what making the Debian package needs; with --web, what the browser build
# needs; with --tests, also what the tests (the package's and the browser's too),
# the fuzz targets and the review tools need. Only missing packages are
# installed, through sudo when not root.
set -eu
# xfonts-base: the core fonts that SDL's message box needs on an X server.
packages=(g++ cmake make pkg-config libsdl2-dev xfonts-base)
# dpkg-dev (dpkg-shlibdeps) and file: CPack's way to the package's dependencies.
packaging=(dpkg-dev file)
for option in "$@"; do
  case $option in
  --package) packages+=("${packaging[@]}") ;;
  --web) packages+=(emscripten) ;;
  --tests)
    # x11-utils: xwininfo and xprop; evilwm: a small window manager, for the tests of
    # full screen and a window; inotify-tools: which files the installed game opens.
    packages+=(libgtest-dev libbenchmark-dev libstb-dev clang libclang-rt-dev clang-format
               xvfb xauth xdotool x11-utils evilwm imagemagick inotify-tools
               "${packaging[@]}" desktop-file-utils appstream lintian emscripten chromium)
    # A node installed from elsewhere brings its own npm.
    command -v npm > /dev/null || packages+=(npm)
    ;;
  *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
