#!/usr/bin/env bash
# The game as a player gets it: the .deb made from this build, unpacked into a
# folder of its own (so also moved from where it was installed), and run under a
# virtual X server from an empty working folder. It shows its title, reads its
# sounds from the installed data folder, saves on Esc in the player's data folder
# (made for the player alone) and reads the saves back; nothing is written beside
# the executable or in the working folder. The options answer as they should, and
# the package passes desktop-file-validate, appstreamcli and lintian.
# Usage: installed_game.sh path/to/build (a build with the game built)
set -u
build=$(realpath "$1")
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
app=org.talus_game.Talus

fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" > cpack.log 2>&1 || { cat cpack.log; exit 1; }
deb=$(ls "$work"/package/talus_*.deb)
dpkg-deb -x "$deb" root
game=$work/root/usr/games/talus
data=$work/root/usr/share/talus
(cd root && find . | sort) > installed_before.txt

# The options, which need no display.
mkdir cwd && cd cwd || exit 1
"$game" --help > ../help.out 2> ../help.err
help=$?
"$game" --version > ../version.out 2> ../version.err
version=$?
"$game" --fullscreen > ../bogus.out 2> ../bogus.err
bogus=$?
cd ..
check "--help shows the usage and exits with 0 (got $help)" \
  '[ $help = 0 ] && head -1 help.out | grep -qx "Usage: talus \[OPTION\]..." && grep -q -- "--save-dir DIR" help.out && [ ! -s help.err ]'
check "--version says TALUS 1.30 and exits with 0 (got $version, $(cat version.out))" \
  '[ $version = 0 ] && [ "$(cat version.out)" = "TALUS 1.30" ] && [ ! -s version.err ]'
check "an unknown option is named, the usage follows, exit code 2 (got $bogus)" \
  '[ $bogus = 2 ] && head -1 bogus.err | grep -qx "talus: unknown option '"'"'--fullscreen'"'"'" && grep -q "^Usage: talus" bogus.err && [ ! -s bogus.out ]'

# Saves a player made before: they must come back unchanged.
mkdir -p prepared/talus home
printf '100$0$1$TESTER$\0' > prepared/talus/talus130.sys
{ printf '83450$2001$3$5$14$7$ABC$'; for _ in $(seq 509); do printf '5999999$0$0$0$0$0$NoEntry$'; done; printf '\0'; } \
  > prepared/talus/talus130.dat
cp prepared/talus/talus130.sys prepared.sys
cp prepared/talus/talus130.dat prepared.dat
inodes() { stat -c %i prepared/talus/talus130.sys prepared/talus/talus130.dat | tr '\n' ' '; }
prepared_inodes=$(inodes)
mkdir copied && cp -r "$data/wave" copied/wave

# play.sh NAME ARGS...: one run of the game from the working folder, watching which
# sounds it opens; waits for the title's menu, pictures it and presses Esc.
cat > play.sh <<'INNER'
#!/usr/bin/env bash
name=$1
shift
inotifywait -q -m -e open -o "../$name.installed.txt" "$DATA/wave" &
installed=$!
inotifywait -q -m -e open -o "../$name.copied.txt" ../copied/wave &
copied=$!
sleep 0.3
"$GAME" "$@" 2> "../$name.log" &
pid=$!
# "GAME START" is on display rows 288..303: screen rows 608..639 of the 2x picture.
for _ in $(seq 40); do
  sleep 0.2
  import -window root -crop 1280x32+0+608 "../$name.png" 2>/dev/null
  share=$(convert "../$name.png" -fill black +opaque "#FCFCFC" -fill white -opaque "#FCFCFC" \
    -format "%[fx:mean]" info: 2>/dev/null)
  awk -v s="${share:-0}" 'BEGIN { exit !(s > 0.01) }' && { echo "$share" > "../$name.title"; break; }
done
xdotool key Escape
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -9 $pid 2>/dev/null
wait $pid
echo $? > "../$name.exit"
kill $installed $copied
INNER
cat > session.sh <<'INNER'
#!/usr/bin/env bash
cd cwd || exit 1
XDG_DATA_HOME=$WORK/xdg HOME=$WORK/home ../play.sh first
XDG_DATA_HOME=$WORK/prepared HOME=$WORK/home ../play.sh second
env -u XDG_DATA_HOME HOME=$WORK/home ../play.sh home
XDG_DATA_HOME=$WORK/unused HOME=$WORK/home ../play.sh options --save-dir "$WORK/saves" --data-dir "$WORK/copied"
INNER
chmod +x play.sh session.sh
export GAME=$game DATA=$data WORK=$work SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
xvfb-run -a -s "-screen 0 1280x1024x24" ./session.sh || exit 1

mode() { stat -c %a "$1" 2>/dev/null || echo none; }
sounds() { sed -n 's/.* OPEN \(.*\.wav\)$/\1/p' "$1" | sort -u | wc -l; }
for run in first second home options; do
  check "$run run: the title shows its menu (white share $(cat $run.title 2>/dev/null || echo none))" "[ -f $run.title ]"
  check "$run run: Esc ends it with code 0" "[ \"\$(cat $run.exit)\" = 0 ]"
  [ "$(cat $run.exit)" = 0 ] || cat "$run.log"
done
check "the sounds come from the installed data folder ($(sounds first.installed.txt) of 20)" \
  '[ "$(sounds first.installed.txt)" = 20 ] && [ "$(sounds first.copied.txt)" = 0 ]'
check "the saves are in XDG_DATA_HOME/talus, with the defaults" \
  '[ "$(stat -c %s xdg/talus/talus130.dat 2>/dev/null)" = 13261 ] && printf "64\$1\$0\$\$\0" | cmp -s - xdg/talus/talus130.sys'
check "XDG_DATA_HOME and its talus folder were made for the player alone ($(mode xdg), $(mode xdg/talus))" \
  '[ "$(mode xdg) $(mode xdg/talus)" = "700 700" ]'
# Saving puts a new file in place of each old one: the bytes are the game's own.
read -r sys_before dat_before <<< "$prepared_inodes"
read -r sys_after dat_after <<< "$(inodes)"
check "a second run reads the saves and writes them anew with the same bytes" \
  'cmp -s prepared.sys prepared/talus/talus130.sys && cmp -s prepared.dat prepared/talus/talus130.dat && [ "$sys_before" != "$sys_after" ] && [ "$dat_before" != "$dat_after" ]'
check "without XDG_DATA_HOME the saves go to ~/.local/share/talus ($(mode home/.local) $(mode home/.local/share) $(mode home/.local/share/talus))" \
  '[ -f home/.local/share/talus/talus130.sys ] && [ -f home/.local/share/talus/talus130.dat ] && [ "$(mode home/.local) $(mode home/.local/share) $(mode home/.local/share/talus)" = "700 700 700" ]'
check "--save-dir and --data-dir: saves there, sounds from there ($(sounds options.copied.txt) of 20)" \
  '[ -f saves/talus130.sys ] && [ -f saves/talus130.dat ] && [ ! -e unused ] && [ "$(sounds options.copied.txt)" = 20 ] && [ "$(sounds options.installed.txt)" = 0 ]'
check "nothing is written in the working folder ($(ls -A cwd | wc -l) names)" '[ -z "$(ls -A cwd)" ]'
check "nothing is written beside the executable or anywhere in the installed tree" \
  '(cd root && find . | sort) | cmp -s - installed_before.txt'
check "HOME holds only the saves of the run without XDG_DATA_HOME" \
  '[ "$(cd home && find . | sort | tr "\n" " ")" = ". ./.local ./.local/share ./.local/share/talus ./.local/share/talus/talus130.dat ./.local/share/talus/talus130.sys " ]'

# The package's files.
depends=$(dpkg-deb -f "$deb" Depends)
check "the package depends on the SDL2 runtime, not its headers ($depends)" \
  '[[ "$depends" == *"libsdl2-2.0-0"* ]] && [[ "$depends" != *"-dev"* ]]'
check "desktop-file-validate passes" "desktop-file-validate root/usr/share/applications/$app.desktop"
check "appstreamcli validate passes" "appstreamcli validate --no-net root/usr/share/metainfo/$app.metainfo.xml > appstream.log || { cat appstream.log; false; }"
for size in 16 32 48 64 128 256; do
  icon=root/usr/share/icons/hicolor/${size}x${size}/apps/$app.png
  check "the ${size}x${size} icon is a PNG of that size" "[ \"\$(identify -format '%m %wx%h' $icon 2>/dev/null)\" = 'PNG ${size}x${size}' ]"
  if [ $((size % 32)) = 0 ]; then
    convert "$repo/assets/icon.bmp" -transparent "#FF00FF" -filter point -resize ${size}x${size} ref.png
    differ=$(compare -metric AE ref.png "$icon" null: 2>&1)
    check "and shows the window icon's pixels at $((size / 32))x ($differ differ)" "[ \"$differ\" = 0 ]"
  fi
done
lintian "$deb" > lintian.log 2>&1
echo "lintian: $(grep -c '^[EWIP]:' lintian.log) tags"
cat lintian.log
check "lintian finds no errors" '! grep -q "^E:" lintian.log'
exit $fail
