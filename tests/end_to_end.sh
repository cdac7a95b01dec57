#!/usr/bin/env bash
# The real game under a virtual X server. With the dummy audio driver it shows
# "Now Loading...", reaches the title, paces at the display's rate, quits on Esc
# with exit code 0 and writes its save files. With no audio device it shows one
# "Sonara Error" box, which reads as the helper's box with the same text does,
# and runs on silently once its button is pressed. With no display it ends at
# once with code 1. Usage: end_to_end.sh path/to/talus path/to/show_message_box
set -u
game=$(realpath "$1")
box_helper=$(realpath "$2")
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

# The "Sonara Error" box on the virtual screen, which has no window manager.
cat > box.sh <<'INNER'
# The box's window id, when it is on screen. xwininfo, since xdotool does not
# match the UTF-8 caption SDL gives the box.
box_id() {
  local id
  id=$(xwininfo -name "Sonara Error" 2>/dev/null | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && echo "$id"
}
# Waits up to 10 s for the box to show.
box_window() {
  for _ in $(seq 100); do
    box_id && return 0
    sleep 0.1
  done
  return 1
}
# Waits up to 2 s for the box to go.
box_gone() {
  for _ in $(seq 20); do
    [ -z "$(box_id)" ] && return 0
    sleep 0.1
  done
  return 1
}
# What the box shows on screen, once it has had a moment to draw.
picture_box() { sleep 0.5; import -window "$1" "$2" 2>/dev/null; }
# SDL centres the box's only button with its middle 28 pixels above the foot.
press_ok() {
  local info x y w h
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<< "$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<< "$info")
  w=$(sed -n 's/.*Width: *//p' <<< "$info")
  h=$(sed -n 's/.*Height: *//p' <<< "$info")
  xdotool mousemove $((x + w / 2)) $((y + h - 28)) click 1
}
# reference_box TEXT FILE: the helper's box with TEXT, pictured and closed again.
reference_box() {
  "$BOX_HELPER" "Sonara Error" "$1" &
  local helper=$! id
  id=$(box_window) && picture_box "$id" "$2" && press_ok "$id"
  # SDL shows the box from a child process.
  box_gone || kill $(pgrep -P $helper) $helper
  wait $helper
}
INNER

# session.sh GAME: runs the game. With BOX_HELPER set, pictures reference boxes
# first, then pictures the game's box and presses its button.
cat > session.sh <<'INNER'
#!/usr/bin/env bash
source ./white_share.sh
source ./box.sh
if [ -n "${BOX_HELPER:-}" ]; then
  reference_box "LoadLibrary Failed (DSOUND.DLL)" expected_box.png
  reference_box "LoadLibrary Failed (DSOUND.DLX)" other_box.png
fi
"$1" 2> game.log &
pid=$!
if [ -n "${BOX_HELPER:-}" ]; then
  id=$(box_window)
  if [ -n "$id" ]; then
    picture_box "$id" box.png
    press_ok "$id"
    box_gone && echo yes > box_closed.txt
  fi
fi
# The loading screen stays a little over a second: look until its text shows.
for _ in $(seq 15); do
  sleep 0.2
  import -window root loading.png 2>/dev/null
  [ "$(white_share loading.png)" != 0 ] && break
done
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
# Pixels that differ between two pictures of the same size; none for a missing one.
differing() { compare -metric AE "$1" "$2" null: 2>&1 | grep -x "[0-9]*" || echo none; }
session() { xvfb-run -a -s "-screen 0 1280x1024x24" ./session.sh "$game" || { cat game.log; exit 1; }; }
export TALUS_TRACE=1 ASAN_OPTIONS=detect_leaks=0

booted_ms=$(awk '{ printf "%d", ($1 * 1000) % 4294967296 }' /proc/uptime)
SDL_AUDIODRIVER=dummy session
check "Alt+Esc and Super+Esc do not reach the game" '[ -f ran_on.txt ]'
check "exits with code 0" 'grep -qx "exit code 0" exit.txt'
check "shows no box with the dummy audio driver" '! grep -q "Sonara Error" game.log'
fps=$(sed -n 's/.* frames, \([0-9.]*\) fps.*/\1/p' game.log)
# The virtual display runs at 60 Hz. An unpaced loop would run at hundreds of
# frames a second; a busy machine can drop frames, so only the ceiling is tight.
check "paces at the display rate (measured ${fps:-none} fps)" \
  '[ -n "$fps" ] && awk -v f="$fps" "BEGIN { exit !(f > 20 && f < 80) }"'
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

rm -f exit.txt ran_on.txt loading.png
BOX_HELPER=$box_helper SDL_AUDIODRIVER=nosuchdriver session
check "without an audio device: one Sonara Error box" \
  '[ "$(grep -c "^Sonara Error: LoadLibrary Failed (DSOUND.DLL)$" game.log)" = 1 ]'
same=$(differing box.png expected_box.png)
other=$(differing box.png other_box.png)
check "the box on screen reads as one saying LoadLibrary Failed (DSOUND.DLL) ($same pixels differ)" '[ "$same" = 0 ]'
check "a box with another text looks different ($other pixels differ)" '[ "$other" != none ] && [ "$other" -gt 0 ]'
check "the box's button closes it" '[ -f box_closed.txt ]'
white=$(white_share loading.png)
check "then the game shows its loading screen (white share ${white:-none})" \
  '[ -n "$white" ] && awk -v w="$white" "BEGIN { exit !(w > 0.01) }"'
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
