#!/bin/sh
# Switches and scripts given hostile input end by themselves with status 1 and say why in one
# short line on standard error, with control characters escaped: a failed load in a run that
# quits by itself (nobody would close a message box), a widget dump to a full disk, a script that
# is a device, a pipe or too large, and script lines holding escape sequences. An unusable
# QT_SCALE_FACTOR is ignored with one line saying so, and the window keeps its size.
# Usage: hostile_switches.sh ZELVORA WORKDIR
set -u
zelvora=$1
dir=$2
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 2
failed=0
esc=$(printf '\033')

# check NAME TEXT COMMAND...: status 1, TEXT on standard error, no raw escape, no long line.
check() {
  name=$1
  text=$2
  shift 2
  timeout 60 "$@" >out.txt 2>err.txt
  status=$?
  if [ "$status" -ne 1 ]; then
    echo "$name: status $status, expected 1"
    failed=1
  fi
  if ! grep -qF -- "$text" err.txt; then
    echo "$name: standard error lacks \"$text\""
    failed=1
  fi
  if grep -q "$esc" err.txt; then
    echo "$name: a raw escape reached standard error"
    failed=1
  fi
  longest=$(awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }' err.txt)
  if [ "$longest" -gt 400 ]; then
    echo "$name: a line of $longest bytes on standard error"
    failed=1
  fi
  [ "$failed" -eq 0 ] || sed 's/^/  | /' err.txt | cut -c1-200
}

long=$(printf '%05000d' 0)
check "failed load with --exit" "\\x1B[2J000" "$zelvora" "--load=${esc}[2J$long" --exit
check "failed load with --shot" "Слот 5 пуст" "$zelvora" "--load=Слот 5" --shot=s.png
check "failed load and dump with --widgets" "error: " "$zelvora" "--load=Слот 5" --dump=d.txt --widgets=w.json
check "widget dump to a full disk" "cannot write /dev/full: " "$zelvora" --widgets=/dev/full
check "script that is a device" "cannot read the script zero: not a regular file" "$zelvora" --ui-script=/dev/zero
mkfifo pipe.zui
check "script that is a pipe" "cannot read the script pipe.zui: not a regular file" "$zelvora" --ui-script=pipe.zui
head -c 1048577 /dev/zero | tr '\0' '#' >big.zui
check "script beyond the cap" "cannot read the script big.zui: file is too large" "$zelvora" --ui-script=big.zui
printf 'click btNewGame\nwidgets /dev/full\nclick %s[2J%s\n' "$esc" "$long" >lines.zui
check "widget dump of a script to a full disk" "line 2: cannot write /dev/full: " "$zelvora" --ui-script=lines.zui
check "escape sequence in a script line" 'line 3: no widget \x1B[2J000' "$zelvora" --ui-script=lines.zui

for factor in 0 -1 1e9 nan abc "$esc[2J"; do
  QT_SCALE_FACTOR=$factor timeout 60 "$zelvora" --widgets=w.json >out.txt 2>err.txt
  status=$?
  flat=$(tr -d ' \n' <w.json)
  if [ "$status" -ne 0 ] || [ "$(grep -c 'QT_SCALE_FACTOR=' err.txt)" -ne 1 ] || grep -q "$esc" err.txt; then
    echo "QT_SCALE_FACTOR=$factor: status $status, expected 0 and one escaped line about it"
    sed 's/^/  | /' err.txt | cut -c1-200
    failed=1
  fi
  for name in fmMain frTutorial1; do
    case "$flat" in
      *"\"name\":\"$name\",\"class\":\""*"\",\"geometry\":[0,0,360,657]"*) ;;
      *) echo "QT_SCALE_FACTOR=$factor: $name is not 360 x 657"; failed=1 ;;
    esac
  done
done
exit "$failed"
