#!/usr/bin/env bash
# The real game under a virtual X server, played from the title with xdotool as a
# person plays it: the ranking, the options panels and a volume set on the slider,
# the mode select and the name entry into stage 1, whose blocks must show where the
# stage puts them, and a pause there; then a second start that finds the volume in
# the settings file and on the slider. Each screen is waited for by what it shows,
# with a timeout, and saved to $TALUS_SCREENS (default /tmp/talus-player-screens),
# whose PNG files it replaces, for a person to look at.
# Usage: end_to_end_player.sh path/to/talus
# The checks are evaluated later, and the screen tests are called by name.
# shellcheck disable=SC2016,SC2317
set -u
if [ -z "${TALUS_UNDER_XVFB:-}" ]; then
  export TALUS_UNDER_XVFB=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
game=$(realpath "$1")
repo=$(cd "$(dirname "$0")/.." && pwd)
screens=${TALUS_SCREENS:-/tmp/talus-player-screens}
mkdir -p "$screens"
rm -f "$screens"/*.png
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
ln -s "$repo/wave" wave

fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# The 1280 x 1024 screen shows the 640 x 480 picture at 2x from y 32: `move x y`
# puts the pointer on picture point (x, y); a crop takes a picture rectangle.
move() { xdotool mousemove $((2 * $1 + 1)) $((32 + 2 * $2 + 1)); }
crop() { echo "$((2 * $3))x$((2 * $4))+$((2 * $1))+$((32 + 2 * $2))"; }
# share FILE COLOUR X Y W H: the share of the rectangle's pixels in that colour.
share() {
  convert "$1" -crop "$(crop "$3" "$4" "$5" "$6")" +repage -fill black +opaque "$2" -fill white -opaque "$2" \
    -format "%[fx:mean]" info: 2>/dev/null || echo 0
}
# bounds FILE X Y W H: "left width" in picture pixels of what is not the
# near-black background in the rectangle, or nothing when it is all background.
bounds() {
  local box
  box=$(convert "$1" -crop "$(crop "$2" "$3" "$4" "$5")" +repage -fill white +opaque "#040404" \
    -fill black -opaque "#040404" -format "%@" info: 2>/dev/null)
  [[ $box =~ ^([0-9]+)x[0-9]+\+([0-9]+)\+ ]] && [ "${BASH_REMATCH[1]}" != 0 ] \
    && echo $(($2 + BASH_REMATCH[2] / 2)) $((BASH_REMATCH[1] / 2))
}

# A press held as a person holds it.
press() { xdotool mousedown 1 sleep 0.1 mouseup 1; }
click() {
  move "$1" "$2"
  press
}
type_name() {
  local i code
  for ((i = 0; i < ${#1}; i++)); do
    code=$(printf %d "'${1:i:1}")
    click $((32 + 18 * ((code - 32) % 32) + 9)) $((288 + 16 * ((code - 32) / 32) + 8))
    sleep 0.1
  done
}

# wait_for NAME TEST [SECONDS]: screenshots until `TEST file` holds (10 s at most),
# keeping the one that did as NAME.png, or NAME-timeout.png.
wait_for() {
  local end=$((SECONDS + ${3:-10}))
  while :; do
    import -window root now.png 2>/dev/null
    if $2 now.png; then
      cp now.png "$screens/$1.png"
      return 0
    fi
    [ $SECONDS -ge $end ] && break
    sleep 0.1
  done
  cp now.png "$screens/$1-timeout.png"
  echo "timed out waiting for: $1"
  return 1
}

# What the screens show. White is the font's (252, 252, 252), cyan its lit colour.
white() { share "$1" "#FCFCFC" "${@:2}"; }
title_menu() { above "$(white "$1" 0 288 640 16)" 0.01 && ! above "$(share "$1" "#A5A8CB" 128 128 384 240)" 0; }
ranking_exit() { above "$(white "$1" 0 448 640 16)" 0.005; }
mode_select_open() { above "$(white "$1" 200 208 240 16)" 0.01; }  # TIME TRIAL MODE
name_entry() { above "$(white "$1" 0 48 640 16)" 0.02; }           # the instruction line
options_open() { above "$(white "$1" 160 224 320 16)" 0.01; }      # RESET YOUR DATA
# Texts of the settings panels where the options panel under them has none.
volume_open() { above "$(white "$1" 490 256 70 16)" 0.005; }  # MAX
reset_open() { above "$(white "$1" 415 288 35 16)" 0.01; }    # OK
broken_open() { above "$(white "$1" 490 240 60 16)" 0.005; }  # For Better Performance,
settings_closed() { ! above "$(share "$1" "#A5A8CB" 480 192 160 224)" 0; }
# The message's text, where it runs out past the mode select on either side.
message_open() { above "$(white "$1" 128 224 72 16)" 0.005 && above "$(white "$1" 440 224 72 16)" 0.005; }
pause_open() { above "$(white "$1" 136 288 240 16)" 0.005; }  # CANCEL
pause_closed() { ! above "$(share "$1" "#A5A8CB" 136 144 240 192)" 0; }

# The knob on the volume slider: the left edge of the selection ball's own
# colours on the slider's row, less where they start inside the ball itself.
ball_colours=()
while read -r colour; do ball_colours+=(-opaque "$colour"); done < <(
  convert "$repo/assets/bitmap.bmp" -crop 16x16+16+144 +repage -format %c histogram:info: \
    | sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p' | grep -vx "#FF00FF")
ball_left() {
  local box
  box=$(convert "$1" -crop "$2" +repage -fill "#FE01FE" "${ball_colours[@]}" -fill black +opaque "#FE01FE" \
    -fill white -opaque "#FE01FE" -format "%@" info: 2>/dev/null)
  [[ $box =~ ^[0-9]+x[0-9]+\+([0-9]+)\+ ]] && echo "${BASH_REMATCH[1]}"
}
convert "$repo/assets/bitmap.bmp" -crop 16x16+16+144 +repage -scale 200% ball.png
ball_offset=$(ball_left ball.png 32x32+0+0)
knob() { echo $((288 + ($(ball_left "$1" "$(crop 288 256 272 16)") - ball_offset) / 2)); }
knob_at() { [ "$(knob "$1")" = "$KNOB" ]; }

# Stage 1 as the stage file writes it: every cell's expected colour at 6, 4 inside
# its block, the sheet's colour of that block type there, or the background.
declare -A block_type=([o]=0 [y]=1 [b]=2 ['#']=5 [r]=6 [m]=7 [c]=9 [k]=10 ['^']=12 [v]=13 ['<']=14 ['>']=15 [s]=16)
rows=$(awk '/^== 01 /{ on = 1; next } on && NF { print; if (++n == 26) exit }' "$repo/tools/stagegen/stages.txt")
cells=() expected=() blocks=0
row=0
while read -r line; do
  for ((column = 0; column < 15; column++)); do
    ch=${line:column:1}
    cells+=("$((2 * (22 + 32 * column))),$((32 + 2 * (20 + 16 * row)))")
    if [ "$ch" = . ]; then
      expected+=(040404)
    else
      t=${block_type[$ch]}
      expected+=("$(convert "$repo/assets/bitmap.bmp" -format "%[hex:u.p{$((32 * t + 6)),180}]" info:)")
      blocks=$((blocks + 1))
    fi
  done
  row=$((row + 1))
done <<< "$rows"
# stage_cells FILE [all]: cells that differ from the stage, its blocks or all cells.
stage_cells() {
  local format="" i wrong=0
  for cell in "${cells[@]}"; do format+="%[hex:u.p{$cell}] "; done
  read -r -a seen <<< "$(convert "$1" -format "$format" info: 2>/dev/null)"
  for ((i = 0; i < ${#cells[@]}; i++)); do
    [ "${expected[i]}" = 040404 ] && [ "${2:-}" != all ] && continue
    [ "${seen[i]:-}" = "${expected[i]}" ] || wrong=$((wrong + 1))
  done
  echo $wrong
}
blocks_shown() { [ "$(stage_cells "$1")" = 0 ]; }
# In play, before any ball, the field under the blocks is empty but for the paddle.
playing() { blocks_shown "$1" && [ -z "$(bounds "$1" 16 176 480 240)" ]; }
paddle_centre() { local b; b=$(bounds "$1" 16 432 480 16) && read -r l w <<< "$b" && echo $((l + w / 2)); }
paddle_at() { [ "$(paddle_centre "$1")" = "$PADDLE" ]; }

# choose NAME X Y BAND_X BAND_Y BAND_W: points at an item and, once the item
# lights (its screen takes the mouse: no panel over it, none still closing),
# clicks it. The band is the item's 16 rows, from BAND_X over BAND_W.
lit() { above "$(share "$1" "#51D4DF" "${band[@]}" 16)" 0.005; }
choose() {
  move "$2" "$3"
  band=("$4" "$5" "$6")
  if wait_for "$1" lit; then press; else echo "FAIL: $1"; fail=1; fi
}

start_game() {
  "$game" 2>> game.log &
  pid=$!
  wait_for "$1" title_menu 20
}
quit_game() {
  xdotool key Escape
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the game did not quit within 5 s of Esc"
    kill -9 "$pid"
    fail=1
  fi
  wait "$pid"
  echo "exit code $?" >> exit.txt
}

check "stage 1 of the stage file has blocks ($blocks)" '[ "$blocks" -gt 0 ]'

# First start: the ranking, the options and the volume.
start_game title
check "the title shows its menu" '[ -f "$screens/title.png" ]'
choose title_ranking_lit 10 328 0 320 640
check "RANKING shows the ranking" 'wait_for ranking ranking_exit'
choose ranking_exit_lit 320 456 0 448 640
check "EXIT leads back to the title" 'wait_for title_again title_menu'

choose title_options_lit 10 360 0 352 640
check "OPTIONS opens the options" 'wait_for options options_open'
choose options_volume_lit 320 200 160 192 320
check "ADJUST VOLUME opens the volume panel" 'wait_for volume volume_open'
KNOB=$((352 + 64))
check "the knob stands at the default 64 ($(knob "$screens/volume.png"))" 'knob_at "$screens/volume.png"'
click $((352 + 100)) 264
KNOB=$((352 + 100))
check "a click on the slider moves the knob to 100" 'wait_for volume_100 knob_at'
choose volume_close_lit 424 376 288 368 272
check "CLOSE closes the volume panel" 'wait_for options_again settings_closed'
choose options_reset_lit 320 232 160 224 320
check "RESET YOUR DATA opens its panel" 'wait_for reset_data reset_open'
choose reset_cancel_lit 432 344 288 336 288
choose options_broken_lit 320 264 160 256 320
check "CANCEL closes it, and DISPLAY BROKEN BLOCKS opens its panel" 'wait_for broken_blocks broken_open'
choose broken_close_lit 456 376 288 368 336
choose options_close_lit 320 312 160 304 320
check "CLOSE closes both" 'wait_for title_after_options title_menu'

# The mode select and the name entry into stage 1.
choose title_game_start_lit 10 296 0 288 640
check "GAME START opens the mode select" 'wait_for mode_select mode_select_open'
choose free_mode_lit 320 248 200 240 240
check "FREE MODE is refused with the message until the game is completed" 'wait_for message message_open'
choose message_ok_lit 320 264 128 256 384
check "OK closes the message and leaves the mode select" 'wait_for mode_select_again mode_select_open'
choose time_trial_lit 320 216 200 208 240
check "TIME TRIAL MODE leads to the name entry" 'wait_for name_entry name_entry'
type_name XDO
choose name_typed 320 440 0 432 640
check "OK starts stage 1: its $blocks blocks show where the stage puts them" 'wait_for stage_intro blocks_shown'
check "then play begins, the field empty but for the blocks and the paddle" 'wait_for play playing'
wrong=$(stage_cells "$screens/play.png" all)
check "in play every cell of the stage shows as it should ($wrong differ)" '[ "$wrong" = 0 ]'

# A pause: the mouse wanders to CANCEL, and the paddle stays where it was.
move 200 400
PADDLE=200
check "the paddle follows the mouse to 200" 'wait_for paddle_200 paddle_at'
xdotool key p
check "a key opens the pause panel" 'wait_for pause pause_open'
move 600 30
sleep 0.2
choose pause_cancel_lit 256 296 136 288 240
check "CANCEL lit under the mouse while the paddle stood still" 'paddle_at "$screens/pause_cancel_lit.png"'
check "CANCEL closes the pause panel" 'wait_for resumed pause_closed'
pointer=$(xdotool getmouselocation --shell | tr '\n' ' ')
check "the pointer is back at 200, 400 ($pointer)" '[[ $pointer == "X=401 Y=833 "* ]]'
check "and the paddle at 200" 'paddle_at "$screens/resumed.png"'
xdotool mousemove_relative 10 0
PADDLE=205
check "a movement of 5 picture pixels moves the paddle from there" 'wait_for paddle_205 paddle_at'
quit_game

check "the settings file holds the volume and the name" 'printf "100\$1\$0\$XDO\$\0" | cmp -s - talus130.sys'

# Second start: the volume comes back.
start_game title_second
choose title_options_second_lit 10 360 0 352 640
check "the options open again" 'wait_for options_second options_open'
choose options_volume_second_lit 320 200 160 192 320
KNOB=$((352 + 100))
check "the slider shows the saved 100" 'wait_for volume_second knob_at'
quit_game
check "both runs exit with code 0" '[ "$(grep -c "exit code 0" exit.txt)" = 2 ]'
[ "$fail" = 0 ] || cat game.log
exit $fail
