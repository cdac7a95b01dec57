#!/usr/bin/env bash
# The real program refuses a damaged journal before anything starts: it names the
# line, exits with code 2, and writes no save file. Without a display a started
# game would end with code 1 instead. Usage: damaged_journal.sh path/to/talus
set -u
game=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
printf 'TALUS journal 1 game 1.30\n0 1000 0 0\n1 10x6 320 240\n' > damaged.journal

fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --replay damaged.journal 2> replay.log
code=$?
check "a damaged journal: exit code 2 (got $code)" '[ "$code" = 2 ]'
check "the message names the file and the line ($(cat replay.log))" \
  'grep -qx "talus: damaged.journal: line 3: the tick is not a number: '"'"'10x6'"'"'" replay.log'
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --replay missing.journal 2> missing.log
code=$?
check "a missing journal: exit code 2 (got $code)" '[ "$code" = 2 ] && grep -q "cannot read the journal" missing.log'
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --frobnicate 2> option.log
code=$?
check "an unknown option: exit code 2 (got $code)" '[ "$code" = 2 ] && grep -q "^talus: unknown option" option.log'
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --record a.journal --replay damaged.journal 2> both.log
code=$?
check "--record and --replay together: exit code 2 (got $code)" '[ "$code" = 2 ] && [ ! -e a.journal ]'
check "no save file was written" '[ ! -e talus130.dat ] && [ ! -e talus130.sys ]'
exit $fail
