#!/usr/bin/env bash
# Starts the game against the content server of this build: builds the photo pack once, serves
# it on a free loopback port, and stops the server when the game ends. Without a display the game
# plays a short headless demo instead and leaves a screenshot of it.
set -euo pipefail
build=${1:-build}
content_tool="$build/tools/jigsaw-content/jigsaw-content"
game="$build/app/jigsaw"

"$content_tool" build --out "$build/content"

url_file=$(mktemp)
"$content_tool" serve --dir "$build/content" --bind 127.0.0.1 --port 0 >"$url_file" 2>"$build/content-server.log" &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$url_file"' EXIT
for _ in $(seq 100); do
  [ -s "$url_file" ] && break
  sleep 0.05
done
url=$(head -n 1 "$url_file")
[ -n "$url" ] || { echo "The content server did not start; see $build/content-server.log" >&2; exit 1; }

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: playing a short headless demo instead (screenshot in $build/demo.png)."
  sed "s|@SHOT@|$build/demo.png|" "$(dirname "$0")/demo.jigsaw" |
    "$game" --headless --content-url "$url" --data-dir "$build/demo-data" --script - >/dev/null
else
  "$game" --content-url "$url"
fi
