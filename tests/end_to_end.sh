#!/usr/bin/env bash
# The real game under a virtual X server. With the dummy audio driver it shows
# "Now Loading...", reaches the title, paces at the display's rate, quits on Esc
# with exit code 0 and writes its save files. With no audio device it shows one
# "Sonara Error" box, then runs silently. With no display it ends at once with
# code 1. Usage: end_to_end.sh path/to/talus
set -u
game=$(realpath "$1")
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
ln -s "$repo/wave" wave

# The share of the font's white (252, 252, 252) in the loading text's band: the
# 1280 x 1024 screen shows the picture at 2x from y 32, so its rows 224..239 are
# screen rows 480..511. A file of its own, since xvfb-run's shell drops functions.
cat > white_share.sh <<'INNER'
white_share() {
  convert "$1" -crop 1280x32+0+480 -fill black +opaque "#FCFCFC" -fill white -opaque "#FCFCFC" \
    -format "%[fx:mean]" info: 2>/dev/null || echo 0
}
INNER
source ./white_share.sh

# session.sh GAME: runs the game; clicks the box's OK first when CLICK_OK is set.
cat > session.sh <<'INNER'
#!/usr/bin/env bash
source ./white_share.sh
"$1" 2> game.log &
pid=$!
# The loading screen stays a little over a second: look until its text shows.
for _ in $(seq 15); do
  sleep 0.2
  import -window root loading.png 2>/dev/null
  [ "$(white_share loading.png)" != 0 ] && break
done
if [ -n "${CLICK_OK:-}" ]; then
  sleep 1.3
  import -window root box.png 2>/dev/null
  xdotool mousemove 638 380 click 1   # the box's OK on a 1280 x 1024 screen
fi
sleep 2.3
import -window root screenshot.png 2>/dev/null
# Esc pressed with Alt or Super held belongs to the window system, not the game.
xdotool key alt+Escape super+Escape
sleep 0.5
kill -0 $pid 2>/dev/null && echo yes > ran_on.txt
xdotool key Escape
for _ in $(seq 50); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if kill -0 $pid 2>/dev/null; then
  echo "the game did not quit within 5 s of Esc"
  kill -9 $pid
  exit 1
fi
wait $pid
echo "exit code $?" > exit.txt
INNER
chmod +x session.sh

fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }
session() { xvfb-run -a -s "-screen 0 1280x1024x24" ./session.sh "$game" || { cat game.log; exit 1; }; }
export TALUS_TRACE=1 ASAN_OPTIONS=detect_leaks=0

booted_ms=$(awk '{ printf "%d", ($1 * 1000) % 4294967296 }' /proc/uptime)
SDL_AUDIODRIVER=dummy session
check "Alt+Esc and Super+Esc do not reach the game" '[ -f ran_on.txt ]'
check "exits with code 0" 'grep -qx "exit code 0" exit.txt'
check "shows no box with the dummy audio driver" '! grep -q "Sonara Error" game.log'
fps=$(sed -n 's/.* frames, \([0-9.]*\) fps.*/\1/p' game.log)
check "paces at the display rate (measured ${fps:-none} fps)" \
  '[ -n "$fps" ] && awk -v f="$fps" "BEGIN { exit !(f > 40 && f < 80) }"'
# The tick count is the time since boot, so the random seed differs per launch.
tick=$(sed -n 's/.* first frame at tick \([0-9]*\).*/\1/p' game.log)
check "the tick count runs from boot (first frame at ${tick:-none} ms, uptime at launch $booted_ms ms)" \
  '[ -n "$tick" ] && [ $(( (tick - booted_ms + 4294967296) % 4294967296 )) -lt 30000 ]'
white=$(white_share loading.png)
check "the loading screen shows its text (white share ${white:-none})" \
  '[ -n "$white" ] && awk -v w="$white" "BEGIN { exit !(w > 0.01) }"'
check "the ranking file has its default 13261 bytes" '[ "$(stat -c %s talus130.dat 2>/dev/null)" = 13261 ]'
check "the settings file is the default 64\$1\$0\$\$ and a NUL" 'printf "64\$1\$0\$\$\0" | cmp -s - talus130.sys'
[ -s screenshot.png ] && cp screenshot.png "${TALUS_SCREENSHOT:-/tmp/talus-end-to-end.png}"
[ "$fail" = 0 ] || cat game.log

rm -f exit.txt ran_on.txt
SDL_AUDIODRIVER=nosuchdriver CLICK_OK=1 session
check "without an audio device: one Sonara Error box" \
  '[ "$(grep -c "^Sonara Error: LoadLibrary Failed (DSOUND.DLL)$" game.log)" = 1 ]'
check "without an audio device: runs on and exits with code 0" 'grep -qx "exit code 0" exit.txt'
[ "$fail" = 0 ] || cat game.log

# No display at all: the game says so and ends with code 1, the player's files
# untouched. SDL's offscreen driver runs only when asked for by name.
mkdir no_display && cd no_display || exit 1
printf ranking > talus130.dat
printf settings > talus130.sys
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 10 "$game" 2> game.log
code=$?
check "without a display: exit code 1 (got $code)" '[ "$code" = 1 ]'
check "without a display: says so on stderr" 'grep -q "^talus: no display found" game.log'
check "without a display: the save files are untouched" \
  '[ "$(cat talus130.dat)" = ranking ] && [ "$(cat talus130.sys)" = settings ] && [ "$(ls | wc -l)" = 3 ]'
[ "$fail" = 0 ] || cat game.log
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 2 "$game" 2> game.log
check "the offscreen driver runs when asked for by name" 'grep -q "^talus: [0-9]* frames" game.log'
exit $fail
