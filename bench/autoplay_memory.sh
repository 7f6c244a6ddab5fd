#!/usr/bin/env bash
# The game's resident memory over a long headless autoplay (200 levels by default), as the
# autoplay's summary reports it once each level is won: after level 20, at the end, and the ratio.
# Bounded caches keep it flat: the photos in memory, their thumbnails and the downloads on disk.
# With a third argument, the figures are appended to that file as a row of make bench's table.
set -euo pipefail
build=${1:-build}
levels=${2:-200}
table=${3:-}
here=$(dirname "$0")
# The summary's levels count even when a later check of the run stopped it.
summary=$({ "$here/../tools/play/play.sh" "$build" --headless --autoplay "$levels" --seed 7 2>/dev/null || true; } |
  tail -n 1)
resident() { echo "$summary" | grep -o "\"level\":$1,[^}]*" | grep -o '"residentKiB":[0-9]*' | cut -d: -f2; }
early=$(resident 20)
last=$(resident "$levels")
echo "resident memory after 20 levels: $(( early / 1024 )) MiB"
echo "resident memory after $levels levels: $(( last / 1024 )) MiB"
echo "ratio: $(awk -v a="$last" -v b="$early" 'BEGIN { printf "%.2f", a / b }')"
if [ -n "$table" ]; then
  echo "| resident memory after $levels autoplay levels | $(( last / 1024 )) MiB | after 20 levels: $(( early / 1024 )) MiB |" \
    "$(awk -v a="$last" -v b="$early" 'BEGIN { printf "%.2f×", a / b }') |" >> "$table"
fi
