#!/usr/bin/env bash
# Records a short game of the real program under a virtual X server, played with
# xdotool: the title's options (volume and broken blocks), the free mode, a name,
# stage 1, its pause panel, stage 2 chosen there, stage 2, back to the title, Esc.
# The player has free mode unlocked. Record the fixture again when the game's
# behaviour changes on purpose:
#   bash tests/journals/record.sh build/release/talus tests/journals/free_mode_two_stages.journal
# With a third argument, talus_soak, the new journal is also replayed headless,
# which must give the same frames (the end-to-end suite does this in a scratch file).
set -eu
game=$(realpath "$1")
out=$(realpath -m "$2")
replayer=${3:+$(realpath "$3")}
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
ln -s "$repo/wave" wave
printf '64$1$1$$' > talus130.sys

cat > session.sh <<'INNER'
#!/usr/bin/env bash
# On the 1280 x 1024 screen the picture is shown at 2x from y 32.
at() { echo $((2 * $1 + 1)) $((32 + 2 * $2 + 1)); }
click() { xdotool mousemove $(at "$1" "$2"); sleep 0.15; xdotool click 1; sleep "${3:-0.6}"; }
# The name entry's grid cell of a character.
type_char() {
  local c; c=$(printf '%d' "'$1")
  click $((32 + 18 * ((c - 32) % 32) + 9)) $((288 + 16 * ((c - 32) / 32) + 8)) 0.3
}
sweep() {
  for x in 120 260 400 300 180; do xdotool mousemove $(at $x 300); sleep 0.25; done
}
"$1" --record "$2" 2> game.log &
pid=$!
sleep 3
click 320 360 1        # OPTIONS
click 320 200 1        # ADJUST VOLUME
click 452 264          # the slider at 100
click 424 376 0.8      # CLOSE
click 320 264 1        # DISPLAY BROKEN BLOCKS
click 456 328          # NO
click 456 376 0.8      # CLOSE
click 320 312 0.8      # CLOSE the options
click 320 296 1        # GAME START
click 260 248 1.5      # FREE MODE
for c in X D O; do type_char $c; done
click 320 440 4        # OK, then the stage's intro
xdotool click 3; sweep; xdotool click 3; sweep
xdotool mousedown 1; sleep 0.6; xdotool mouseup 1; sweep
xdotool key p; sleep 1.2
click 176 312 0.4      # NEXT
click 176 360 4        # GOTO THIS STAGE
xdotool click 3; sweep; xdotool click 3; sweep
xdotool key p; sleep 1.2
click 176 104 2        # END GAME
xdotool key Escape
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
wait $pid
INNER
chmod +x session.sh
SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" ./session.sh "$game" "$work/new.journal" \
  || { cat game.log; exit 1; }
# The fixture's own note, after the journal's first line.
{
  head -n 1 new.journal
  echo "# A short game by the menus on the SDL2 backend; recorded by tests/journals/record.sh"
  tail -n +2 new.journal
} > "$out"
echo "recorded $(grep -c '^[0-9]' "$out") passes to $out"
if [ -n "$replayer" ]; then
  "$replayer" --replay "$out"
fi
