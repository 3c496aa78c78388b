#!/bin/sh
# The design dump switch with a game loaded by a switch: with "exit" it writes the dump and the
# program keeps running; with "shot" it writes the dump, then the screenshot, and ends. The
# problem switches prepare the designer tabs before a screenshot without failing the run.
# Usage: dump_switches.sh ZELVORA ZELVORA_SIM WORKDIR
set -u
zelvora=$1
sim=$2
dir=$3
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 2
failed=0
printf 'new\nautoplay 24\nsave "Слот 1"\n' > game.zsim
"$sim" --seed 1 --no-autosave game.zsim >/dev/null || { echo "cannot prepare the save"; exit 2; }

# A dump file starts with the byte order mark and the date line.
check_dump() {
  if ! head -c 9 "$1" | grep -q "date: "; then
    echo "$1: no dump written"
    failed=1
  fi
}

timeout 8 "$zelvora" --quiet --load="Слот 1" --dump=exit.txt --exit >/dev/null 2>err.txt
status=$?
if [ "$status" -ne 124 ]; then
  echo "dump with exit: status $status, expected the program to keep running"
  failed=1
fi
check_dump exit.txt

timeout 60 "$zelvora" --quiet --load="Слот 1" --dump=shot.txt --shot=shot.png >/dev/null 2>err.txt
status=$?
if [ "$status" -ne 0 ]; then
  echo "dump with shot: status $status, expected 0"
  failed=1
fi
check_dump shot.txt
[ -s shot.png ] || { echo "dump with shot: no screenshot"; failed=1; }

for switches in "--reveal=mock --design --panel --expand" "--reveal --design=payload --panel=payload --back"; do
  # shellcheck disable=SC2086
  timeout 60 "$zelvora" --quiet --load="Слот 1" $switches --shot=panel.png >/dev/null 2>err.txt
  status=$?
  if [ "$status" -ne 0 ] || [ ! -s panel.png ]; then
    echo "$switches: status $status"
    failed=1
  fi
  rm -f panel.png
done
exit $failed
