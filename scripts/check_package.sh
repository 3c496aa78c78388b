#!/usr/bin/env bash
# Checks a built Debian package as a player's machine would see it: the desktop entry and the
# AppStream metainfo validate, lintian finds no error and no warning without a stated reason,
# the icons and screenshots are there, and the game unpacked into a temporary root (no root
# install) plays a month and saves it under the player's XDG data folder, never in the folder it
# was started from, where the simulator of the package loads it; the save, copied to another
# folder, loads there unchanged. The player's own folders are never touched: HOME and the XDG
# folders point into the temporary root.
# Usage: scripts/check_package.sh PACKAGE.deb
set -uo pipefail
deb=$(realpath "$1")
id=io.github.zelvora.Zelvora
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

root=$tmp/root
dpkg-deb -x "$deb" "$root" || { echo "FAILED: dpkg-deb -x $deb"; exit 1; }
version=$(dpkg-deb -f "$deb" Version)
version=${version%-*}

echo "== desktop entry, metainfo and lintian"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
lintian --fail-on error,warning "$deb" || fail "lintian (an error, or a warning without an override)"

echo "== icons and screenshots"
for size in 16 32 48 64 128 256 512; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  file -b "$png" | grep -q "PNG image data, $size x $size," || fail "icon $png is not a $size px PNG"
done
file -b "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" | grep -q "SVG" || fail "no scalable icon"
for shot in space research buildings; do
  png=$root/usr/share/games/zelvora/screenshots/$shot.png
  file -b "$png" | grep -q "PNG image data, 360 x 609," || fail "screenshot $png missing or not 360 x 609"
done

echo "== the installed game and simulator"
game=$root/usr/games/zelvora
sim=$root/usr/games/zelvora-sim
mkdir -p "$tmp/home" "$tmp/elsewhere" "$tmp/copy"
export HOME=$tmp/home XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config QT_QPA_PLATFORM=offscreen
unset XDG_RUNTIME_DIR
saves=$XDG_DATA_HOME/zelvora/saves

[[ "$("$game" --version)" == "zelvora $version" ]] || fail "zelvora --version does not print $version"
[[ "$("$sim" --version)" == "zelvora-sim $version" ]] || fail "zelvora-sim --version does not print $version"
"$game" --help | grep -q -- "--saves=DIR" || fail "zelvora --help lacks the switches"

cat >"$tmp/month.zui" <<'SCRIPT'
seed 1
click btNewGame
expect lbDate "Январь 1955"
tab space
click btNextTurn
expect lbDate "Февраль 1955"
tab saves
select lbSlots 1
click btSave
expect lbSlots "Слот 1 - Февраль 1955"
# The debug launch builds the rocket with its nozzle model, read from the installed data folder
# (the debug group opens by its caption).
click DebugGroup
click DebugButton
wait 300
SCRIPT
(cd "$tmp/elsewhere" && "$game" --ui-script="$tmp/month.zui") >"$tmp/game.out" 2>"$tmp/game.err" ||
  fail "the installed game could not play the month: $(cat "$tmp/game.out" "$tmp/game.err")"
grep -q "not found (tried" "$tmp/game.err" && fail "the installed game misses its data: $(cat "$tmp/game.err")"
[[ -f "$saves/Слот 1.sav" && -f "$saves/Слот 1.meta" ]] || fail "no save in $saves"
[[ -f "$saves/Автосохранение.sav" ]] || fail "no automatic save in $saves"
[[ -z "$(ls -A "$tmp/elsewhere")" ]] || fail "the game wrote into the folder it started from: $(ls -A "$tmp/elsewhere")"

printf 'new\nautoplay 12\nload "Слот 1"\nstate\n' | (cd "$tmp/elsewhere" && "$sim" --seed 1) >"$tmp/sim.out" 2>&1 ||
  fail "the installed simulator failed: $(cat "$tmp/sim.out")"
grep -q '^loaded "Слот 1": Февраль 1955' "$tmp/sim.out" || fail "the simulator did not load the save: $(cat "$tmp/sim.out")"
cp "$saves/Слот 1.sav" "$saves/Слот 1.meta" "$tmp/copy/"
printf 'load "Слот 1"\nstate\n' | "$sim" --seed 1 >"$tmp/here.out" 2>&1
printf 'load "Слот 1"\nstate\n' | "$sim" --seed 1 --saves "$tmp/copy" >"$tmp/copy.out" 2>&1
[[ -s "$tmp/here.out" ]] && cmp -s <(tail -n 3 "$tmp/here.out") <(tail -n 3 "$tmp/copy.out") ||
  fail "the save copied to another folder loads differently"
(cd "$tmp/copy" && "$game" --saves="$tmp/copy" --load="Слот 1" --exit) 2>"$tmp/copy.err" ||
  fail "the game could not load the copied save: $(cat "$tmp/copy.err")"

# A data folder that cannot be made is named in a clear error, and the game still starts.
touch "$tmp/a-file"
XDG_DATA_HOME=$tmp/a-file "$game" --exit 2>"$tmp/nofolder.err" || fail "the game did not start without its saves folder"
grep -q "Не удалось создать папку \"$tmp/a-file/zelvora/saves\"" "$tmp/nofolder.err" ||
  fail "no clear error for a saves folder that cannot be made: $(cat "$tmp/nofolder.err")"

if ((failed)); then
  echo "== package checks FAILED"
else
  echo "== package checks passed"
fi
exit "$failed"
