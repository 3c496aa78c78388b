#!/usr/bin/env bash
# Sets up, builds and starts the game. Without a display it still shows the game: the computer
# player plays ten years of a new game headless, and a screenshot of that game's space overview
# is taken on a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
game=build/release/src/zelvora
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$game" "$@"
fi

echo "No display here (DISPLAY is not set), so the window cannot open on this machine."
echo "Instead the computer player plays ten years of a new game, and a screenshot shows the result."
demo=build/release/demo
rm -rf "$demo"
mkdir -p "$demo"
printf 'new\nautoplay 120\nsave "Слот 1"\n' > "$demo/ten_years.zsim"
build/release/src/zelvora-sim --seed 1 --no-autosave --saves "$demo" "$demo/ten_years.zsim" |
  tail -n 14
picture="$(pwd)/$demo/space.png"
(cd "$demo" && xvfb-run -a "$(cd ../../.. && pwd)/$game" --quiet --load="Слот 1" --tab=space \
  --shot="$picture" 2>/dev/null)
echo "The space overview of that game is in: $picture"
