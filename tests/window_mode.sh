#!/usr/bin/env bash
# Full screen and a window on the SDL2 backend, under a virtual X server with a
# window manager: --window opens a window twice the picture's size; F11 and
# Alt+Enter switch between full screen and a window at the largest whole scale
# that fits, and never reach the game as a key. While a stage is played the
# pointer is held in the window; a pause or the focus elsewhere lets it go, and
# when it comes back the paddle has not jumped.
# Usage: window_mode.sh path/to/game_probe
set -u
probe=$(realpath "$1")
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
ln -s "$repo/wave" wave

cat > session.sh <<'INNER'
#!/usr/bin/env bash
# evilwm gives the focus to the window under the pointer.
evilwm -fn fixed -snap 0 > wm.log 2>&1 &
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
"$1" --window > probe.log 2> probe.err &
pid=$!
wait_scene() { for _ in $(seq 150); do grep -q " scene $1 " probe.log && return; sleep 0.1; done; }
wait_scene 64
sleep 0.5
id=$(xdotool search --name '^TALUS$' | head -1)
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
geometry() { xwininfo -id "$id" | sed -n 's/.*Absolute upper-left [XY]: *//p; s/.*Width: *//p; s/.*Height: *//p' | tr '\n' ' '; }
pointer() { xdotool getmouselocation | sed 's/x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/'; }
note() { echo "$1: $(tail -1 probe.log | sed 's/^frame [0-9]* //')" >> steps.txt; }
# Where display pixel (x, y) is on the screen while the window is at 2x.
at() { read -r left top _ <<< "$(geometry)"; echo $((left + 2 * $1 + 1)) $((top + 2 * $2 + 1)); }

click() { xdotool mousemove $(at "$1" "$2"); sleep 0.2; xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; }

echo "window $(geometry)" > geometry.txt
# Into stage 1 as a player goes: GAME START, TIME TRIAL MODE, OK on the name entry.
click 320 296
sleep 1
click 320 216
wait_scene 128
sleep 0.5
click 320 440
wait_scene 1
sleep 0.5
xdotool mousemove $(at 200 400)
sleep 0.5
note start
xdotool mousemove 5 5
sleep 0.3
echo "held $(pointer)" > pointer.txt
xdotool mousemove $(at 200 400)
sleep 0.5
note again
for key in F11 F11 alt+Return alt+Return; do
  xdotool key "$key"
  sleep 1
  echo "$key $(geometry)" >> geometry.txt
  note "$key"
done
xdotool windowfocus "$root"
sleep 0.5
xdotool mousemove 5 5
sleep 0.3
echo "unfocused $(pointer)" >> pointer.txt
note unfocused
xdotool mousemove $(at 500 100)
sleep 0.8
note back
xdotool key p
sleep 0.8
xdotool mousemove 5 5
sleep 0.3
echo "paused $(pointer)" >> pointer.txt
note paused
xdotool key Escape
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill $pid 2>/dev/null
wait $pid
echo "exit code $?" > exit.txt
INNER
chmod +x session.sh
SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1600x1200x24" ./session.sh "$probe" \
  || { cat probe.err; exit 1; }

fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }
size() { grep "^$1 " geometry.txt | sed -n "${2:-1}p" | awk '{ print $(NF - 1) "x" $NF }'; }
step() { grep "^$1: " steps.txt | sed 's/^[^:]*: //'; }
window=$(size window)
check "--window opens a 1280 x 960 window on the 1600 x 1200 screen ($window)" '[ "$window" = 1280x960 ]'
read -r _ left top _ <<< "$(grep "^window " geometry.txt)"
read -r _ x y <<< "$(grep "^held " pointer.txt)"
check "during a stage the pointer stays in the window (at $x, $y)" \
  '[ -n "$x" ] && [ "$x" -ge "$left" ] && [ "$y" -ge "$top" ] && [ "$x" -lt $((left + 1280)) ] && [ "$y" -lt $((top + 960)) ]'
check "F11 switches to full screen ($(size F11 1))" '[ "$(size F11 1)" = 1600x1200 ]'
check "F11 again to a window at 2x, the largest whole scale that fits ($(size F11 2))" '[ "$(size F11 2)" = 1280x960 ]'
check "Alt+Enter switches to full screen ($(size alt+Return 1))" '[ "$(size alt+Return 1)" = 1600x1200 ]'
check "Alt+Enter again to a window ($(size alt+Return 2))" '[ "$(size alt+Return 2)" = 1280x960 ]'
check "neither reaches the game, and the paddle stays at 200 through every switch" \
  '[ "$(grep -c "^F11\|^alt+Return" steps.txt)" = 4 ] && ! grep "^F11\|^alt+Return\|^again" steps.txt | grep -qv "pause 1 paddle 200 "'
check "with the focus elsewhere the pointer goes free ($(grep unfocused pointer.txt))" \
  'grep -qx "unfocused 5 5" pointer.txt'
check "coming back into the window does not move the paddle ($(step back))" '[[ "$(step back)" == *"pause 1 paddle 200 "* ]]'
check "the pause lets the pointer go ($(grep paused pointer.txt))" 'grep -qx "paused 5 5" pointer.txt'
check "Esc ends the game with code 0" 'grep -qx "exit code 0" exit.txt'
[ "$fail" = 0 ] || { cat steps.txt geometry.txt pointer.txt probe.err; }
exit $fail
