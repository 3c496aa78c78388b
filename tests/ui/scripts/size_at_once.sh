#!/bin/sh
# Plays size_at_once.zui on a virtual screen of 1600 x 1400 (room for 200 %), then checks that
# the windowshots are the layout's 360 x 657 at 100 % and twice that at 200 %, and that the game
# saved before the rebuilds and the one saved after are the same bytes.
# $1 the game, $2 the script, $3 xvfb-run, $4 the run's folder.
set -e
game=$1
script=$2
xvfb=$3
folder=$4
rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
"$xvfb" -a -s "-screen 0 1600x1400x24" env QT_QPA_PLATFORM=xcb "$game" --ui-script="$script"
size() { od -An -tu4 --endian=big -j16 -N8 "$1" | tr -s ' ' | sed 's/^ //'; }
check() {
  found=$(size "$1")
  if [ "$found" != "$2" ]; then
    echo "$1 is $found, not $2" >&2
    exit 1
  fi
}
for shot in launch100 settings100 settings100again; do check $shot.png "360 657"; done
for shot in settings200 launch200 space200; do check $shot.png "720 1314"; done
cmp "Слот 1.sav" "Слот 2.sav"
echo "size at once: the window rebuilt at 125, 200 and 100 %, the game unchanged"
