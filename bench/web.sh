#!/usr/bin/env bash
# The browser build beside the desktop build, in the same run (bench/web.sh BUILD WEB [TABLE]):
#  - the bytes received before the loading scene shows, beside the same files' stored size
#    (goal: at most 8 MB);
#  - three levels of autoplay in a 540x960 page of Debian's Chromium, headless, beside the desktop
#    game in a 540x960 window drawn by SDL's software renderer (Xvfb when there is no display):
#    the mean frame (goal: at most 3x the desktop's) and the longest outside scene loads (goal:
#    none over 33 ms);
#  - the module, beside the desktop executable (goal: at most 6 MB).
# With a third argument, the figures are appended to that file as rows of make bench's table.
set -euo pipefail
build=${1:-build}
web=${2:-build-web}
table=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
# The desktop game needs a window: Xvfb's when there is no display.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
site="$web/site"
game="$build/app/jigsaw"

source "$here/../tools/play/content-server.sh"
start_content_server "$build" /dev/null --site "$site" 2>/dev/null
trap 'kill "$server" 2>/dev/null || true' EXIT

browser=$(NODE_PATH="$(cd "$web" && pwd)/npm/node_modules" CHROMIUM=$(command -v chromium) node "$here/web.js" "$url" "$site")
field() { echo "$1" | grep -o "\"$2\":[0-9.]*" | head -n 1 | cut -d: -f2; }
wire=$(field "$browser" wire)
stored=$(field "$browser" stored)

# The desktop's figures of the same three levels, in a window of the same size.
desktop=""
if [ -n "${DISPLAY:-}" ]; then
  desktop=$(SDL_RENDER_DRIVER=software "$game" --content-url "$url" --autoplay 3 --seed 7 2>/dev/null | tail -n 1)
fi

wasm=$(stat -c %s "$site/jigsaw.wasm")
wasm_gz=$(stat -c %s "$site/jigsaw.wasm.gz")
# The desktop executable without its debug information, as it would be shipped.
stripped=$(mktemp)
strip --strip-all -o "$stripped" "$game"
native=$(stat -c %s "$stripped")
rm -f "$stripped"

awk -v wire="$wire" -v stored="$stored" 'BEGIN {
  printf "browser: %.2f MB received before the loading scene shows (%.2f MB as stored; goal: at most 8 MB)\n", wire / 1e6, stored / 1e6 }'
mean() { awk -v f="$(field "$1" frames)" -v w="$(field "$1" frameWallSeconds)" 'BEGIN { printf "%.2f", 1000 * w / f }'; }
browser_mean=$(mean "$browser")
browser_longest=$(field "$browser" longestFrameMs)
echo "browser: 3 autoplay levels in a 540x960 page: mean frame ${browser_mean} ms, longest outside scene loads ${browser_longest} ms (goal: none over 33 ms)"
if [ -n "$desktop" ]; then
  desktop_mean=$(mean "$desktop")
  desktop_longest=$(field "$desktop" longestFrameMs)
  echo "desktop: the same in a 540x960 window, software renderer: mean frame ${desktop_mean} ms, longest ${desktop_longest} ms"
else
  echo "desktop: no display and no Xvfb; the desktop's frames not measured"
fi
awk -v w="$wasm" -v g="$wasm_gz" -v n="$native" 'BEGIN {
  printf "browser: the module is %.2f MB (%.2f MB gzipped; goal: at most 6 MB); the desktop executable %.2f MB stripped\n", w / 1e6, g / 1e6, n / 1e6 }'

if [ -n "$table" ]; then
  awk -v wire="$wire" -v stored="$stored" 'BEGIN {
    printf "| browser: bytes received before the loading scene shows (goal ≤ 8 MB) | %.2f MB | the same files as stored: %.2f MB | %.2f× |\n", wire / 1e6, stored / 1e6, wire / stored }' >> "$table"
  if [ -n "$desktop" ]; then
    awk -v bm="$browser_mean" -v bl="$browser_longest" -v dm="$desktop_mean" -v dl="$desktop_longest" 'BEGIN {
      printf "| browser: drawn frame, 3 autoplay levels in a 540x960 page (goal: mean ≤ 3× desktop, none over 33 ms) | mean %.1f ms, longest %.1f ms outside scene loads |", bm, bl
      printf " desktop, 540x960 window, software renderer: mean %.1f ms, longest %.1f ms | %.2f× (mean) |\n", dm, dl, bm / dm }' >> "$table"
  fi
  awk -v w="$wasm" -v n="$native" 'BEGIN {
    printf "| browser: the module, jigsaw.wasm (goal ≤ 6 MB) | %.2f MB | the desktop executable, stripped: %.2f MB | %.2f× |\n", w / 1e6, n / 1e6, w / n }' >> "$table"
fi
