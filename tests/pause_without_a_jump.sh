#!/usr/bin/env bash
# The pause panel on the real SDL2 backend under a virtual X server: a player
# pauses a stage with a key, moves the mouse far away, clicks "CANCEL", and finds
# the paddle where it was. The pointer itself must be put back, not only the
# game's idea of it: the next small movement then moves the paddle from there.
# Usage: pause_without_a_jump.sh path/to/pause_probe
set -u
probe=$(realpath "$1")
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
ln -s "$repo/wave" wave

# On the 1280 x 1024 screen the picture is shown at 2x from y 32.
cat > session.sh <<'INNER'
#!/usr/bin/env bash
at() { echo $((2 * $1 + 1)) $((32 + 2 * $2 + 1)); }
# The playfield's bottom rows, display x 16..495 and y 432..447, where the paddle
# is: the side panel beside them shows the changing frame rate.
paddle_band() { import -window root -crop 960x32+32+896 "$1" 2>/dev/null; }
"$1" > probe.log 2> probe.err &
pid=$!
for _ in $(seq 100); do grep -q " scene 1 " probe.log && break; sleep 0.1; done
xdotool mousemove $(at 200 400)
sleep 0.5
paddle_band before.png
xdotool key p
sleep 0.8
xdotool mousemove $(at 600 30)
sleep 0.3
# "CANCEL" of the pause panel; a press held as long as a person holds it.
xdotool mousemove $(at 256 296)
sleep 0.3
echo "pointer before $(xdotool getmouselocation --shell | tr '\n' ' ')" > pointer.txt
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
sleep 1.5
echo "pointer after $(xdotool getmouselocation --shell | tr '\n' ' ')" >> pointer.txt
paddle_band after.png
xdotool mousemove_relative 10 0
sleep 0.5
paddle_band moved.png
xdotool key Escape
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill $pid 2>/dev/null
wait $pid
INNER
chmod +x session.sh
SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" ./session.sh "$probe" \
  || { cat probe.err; exit 1; }

fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 | grep -x "[0-9]*" || echo none; }
# The probe's lines: frame F scene S pause P paddle X cursor X Y.
last_with() { grep "$1" probe.log | tail -1; }
field() { awk -v n="$2" '{ print $n }' <<< "$1"; }
paused=$(last_with " pause 2 ")
closed=$(grep -A1000 " pause 4 " probe.log | grep " pause 1 " | head -1)
moved=$(tail -1 probe.log)
check "the key opened the pause panel" '[ -n "$paused" ]'
check "the paddle stood still while the mouse wandered (${paused:-none})" '[ "$(field "$paused" 8)" = 200 ]'
check "the mouse did wander while the panel was open" 'grep -q " pause 2 paddle 200 cursor 600 30$" probe.log'
check "CANCEL closed the panel; then the cursor is back at 200, 400 (${closed:-none})" \
  '[ "$(field "$closed" 10) $(field "$closed" 11)" = "200 400" ]'
check "and the paddle at 200" '[ "$(field "$closed" 8)" = 200 ]'
check "the system pointer itself was put back to 401, 833 ($(tail -1 pointer.txt))" \
  'grep -q "pointer after X=401 Y=833 " pointer.txt'
check "a movement of 5 display pixels moves the paddle from there (${moved:-none})" \
  '[ "$(field "$moved" 8) $(field "$moved" 10)" = "205 205" ]'
same=$(differing before.png after.png)
check "on screen the paddle stands where it stood before the pause ($same pixels differ)" '[ "$same" = 0 ]'
other=$(differing before.png moved.png)
check "and the picture shows a moved paddle ($other pixels differ)" '[ "$other" != none ] && [ "$other" -gt 0 ]'
[ "$fail" = 0 ] || { cat probe.log; cat pointer.txt; }
exit $fail
