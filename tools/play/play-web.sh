#!/usr/bin/env bash
# Serves the browser build and the photo pack from one loopback address (play-web.sh BUILD SITE),
# prints that address first, and opens it in the browser when there is a display. Serves until
# Ctrl-C. The page runs threads, so it must come from a server that isolates it as this one does.
set -euo pipefail
build=${1:-build}
site=${2:-build-web/site}

source "$(dirname "$0")/content-server.sh"
start_content_server "$build" "$build/play-web.log" --site "$site"
trap 'kill "$server" 2>/dev/null || true' EXIT
[ -n "$url" ] || { echo "The content server did not start; see $build/play-web.log" >&2; exit 1; }
echo "$url/"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  for opener in xdg-open x-www-browser sensible-browser; do
    if command -v "$opener" >/dev/null; then
      "$opener" "$url/" >/dev/null 2>&1 &
      break
    fi
  done
else
  echo "No display found: open the address above in a browser on this machine." >&2
fi
echo "Serving the game until Ctrl-C (requests logged in $build/play-web.log)." >&2
wait "$server"
