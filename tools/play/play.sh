#!/usr/bin/env bash
# Starts the game against the content server of this build: builds the photo pack once, serves
# it on a free loopback port, and stops the server when the game ends. Arguments after the build
# folder go to the game (`play.sh build --headless --autoplay 10`). With none and no display the
# game plays three levels on its own headless and leaves a picture of every panel it passed.
set -euo pipefail
build=${1:-build}
shift || true
game="$build/app/jigsaw"

source "$(dirname "$0")/content-server.sh"
start_content_server "$build" "$build/content-server.log"
# The server may have stopped already (Ctrl-C reaches it too); the game's status is what counts.
trap 'kill "$server" 2>/dev/null || true' EXIT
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
