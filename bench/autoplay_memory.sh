#!/usr/bin/env bash
# The game's resident memory over a long headless autoplay (200 levels by default), as the
# autoplay's summary reports it once each level is won: after level 20, after the last level, and
# the ratio. Bounded caches keep it flat: the photos in memory, their thumbnails and the downloads
# on disk. With a third argument, the figures are appended to that file as a row of make bench's
# table; with a fourth, the memory report the summary ends with goes to that file (bench/memory.sh
# makes its table of holders from it).
set -euo pipefail
build=${1:-build}
levels=${2:-200}
table=${3:-}
report=${4:-}
here=$(dirname "$0")
# The summary's levels count even when a later check of the run stopped it.
summary=$({ "$here/../tools/play/play.sh" "$build" --headless --autoplay "$levels" --seed 7 2>/dev/null || true; } |
  tail -n 1)
# Each level's entry as the summary lists them, in order: "level":N,...,"residentKiB":K.
residents=$(echo "$summary" | grep -o '"level":[0-9]*,[^}]*' | grep -o '"residentKiB":[0-9]*' | cut -d: -f2)
played=$(echo "$residents" | grep -c . || true)
if [ "$played" -lt 20 ]; then
  echo "autoplay memory: only $played levels were played; not measured"
  exit 0
fi
early=$(echo "$residents" | sed -n 20p)
last=$(echo "$residents" | tail -n 1)
echo "resident memory after 20 levels: $(( early / 1024 )) MiB"
echo "resident memory after $played levels: $(( last / 1024 )) MiB"
echo "ratio: $(awk -v a="$last" -v b="$early" 'BEGIN { printf "%.2f", a / b }')"
if [ -n "$table" ]; then
  echo "| resident memory after $played autoplay levels (goal: at most 200 MiB) | $(( last / 1024 )) MiB |" \
    "after 20 levels: $(( early / 1024 )) MiB | $(awk -v a="$last" -v b="$early" 'BEGIN { printf "%.2f×", a / b }') |" >> "$table"
fi
if [ -n "$report" ]; then
  echo "$summary" | grep -o '"memory":{[^[]*\[[^]]*\][^}]*}' > "$report" || true
fi
