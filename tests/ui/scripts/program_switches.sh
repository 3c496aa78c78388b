#!/bin/sh
# The programs' own switches in a build from the source tree: --version prints the project's
# version and --help the switches table (both without a display); the window's saves stay in
# the folder it was started from unless --saves names another, where the simulator loads them;
# --saves without a folder is refused.
# Usage: program_switches.sh ZELVORA ZELVORA_SIM VERSION WORKDIR
set -u
zelvora=$1
sim=$2
version=$3
dir=$4
rm -rf "$dir" && mkdir -p "$dir/here" "$dir/there" && cd "$dir/here" || exit 2
failed=0
fail() {
  echo "$*"
  failed=1
}

[ "$(QT_QPA_PLATFORM=none "$zelvora" --version)" = "zelvora $version" ] || fail "zelvora --version"
[ "$("$sim" --version)" = "zelvora-sim $version" ] || fail "zelvora-sim --version"
QT_QPA_PLATFORM=none "$zelvora" --HELP | grep -q -- "--saves=DIR      the folder of the save slots (default: .)" ||
  fail "zelvora --help lacks --saves and its default"
"$sim" --help | grep -q -- "--saves DIR     the folder of the save slots (default: .)" ||
  fail "zelvora-sim --help lacks --saves and its default"

printf 'seed 1\nclick btNewGame\ntab saves\nselect lbSlots 1\nclick btSave\nexpect lbSlots "Слот 1 - Январь 1955"\n' >../save.zui
"$zelvora" --ui-script=../save.zui >/dev/null || fail "saving in the current folder failed"
[ -f "Слот 1.sav" ] && [ -f "Слот 1.meta" ] || fail "without --saves the save is not in the current folder"
rm -f "Слот 1.sav" "Слот 1.meta"

"$zelvora" --saves="$dir/there" --ui-script=../save.zui >/dev/null || fail "saving with --saves failed"
[ -f "$dir/there/Слот 1.sav" ] || fail "with --saves the save is not in the folder named"
[ -z "$(ls -A)" ] || fail "with --saves something was written to the current folder: $(ls -A)"
printf 'load "Слот 1"\n' | "$sim" --saves "$dir/there" | grep -q '^loaded "Слот 1": Январь 1955' ||
  fail "the simulator does not load the window's save"

"$zelvora" --saves= --exit >/dev/null 2>err.txt
status=$?
[ "$status" -eq 2 ] || fail "--saves without a folder: status $status, expected 2"
grep -q "switch --saves needs a folder" err.txt || fail "--saves without a folder: $(cat err.txt)"
exit "$failed"
