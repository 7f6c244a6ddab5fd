#!/usr/bin/env bash
# Starts the game against the content server of this build: builds the photo pack once, serves
# it on a free loopback port, and stops the server when the game ends. Arguments after the build
# folder go to the game (`play.sh build --headless --autoplay 10`). With none and no display the
# game plays three levels on its own headless and leaves a picture of every panel it passed.
set -euo pipefail
build=${1:-build}
shift || true
content_tool="$build/tools/jigsaw-content/jigsaw-content"
game="$build/app/jigsaw"

"$content_tool" build --out "$build/content" >&2

url_file=$(mktemp)
"$content_tool" serve --dir "$build/content" --bind 127.0.0.1 --port 0 >"$url_file" 2>"$build/content-server.log" &
server=$!
# The server may have stopped already (Ctrl-C reaches it too); the game's status is what counts.
trap 'kill "$server" 2>/dev/null || true; rm -f "$url_file"' EXIT
for _ in $(seq 100); do
  [ -s "$url_file" ] && break
  sleep 0.05
done
url=$(head -n 1 "$url_file")
[ -n "$url" ] || { echo "The content server did not start; see $build/content-server.log" >&2; exit 1; }

if [ "$#" -gt 0 ]; then
  "$game" --content-url "$url" "$@"
elif [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: the game plays three levels on its own headless (pictures in $build/demo-shots)." >&2
  rm -rf "$build/demo-shots"
  "$game" --content-url "$url" --headless --autoplay 3 --screenshots "$build/demo-shots"
else
  "$game" --content-url "$url"
fi
