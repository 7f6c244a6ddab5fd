#!/usr/bin/env bash
# Ten levels played headless against the content server on loopback: the wall time of the whole
# run, then from the autoplay's summary the longest frame outside scene loads and every scene
# load. Once with the logic alone (the offscreen renderer draws nothing) and once drawing every
# frame with the software renderer. With a second argument, the drawn run's frames are appended
# to that file as a row of make bench's table, against the 16.7 ms frame budget.
set -euo pipefail
build=${1:-build}
table=${2:-}
here=$(dirname "$0")
field() { echo "$1" | grep -o "\"$2\":[0-9.]*" | head -n 1 | cut -d: -f2; }
for mode in "" --draw-every-frame; do
  start=$(date +%s%N)
  summary=$("$here/../tools/play/play.sh" "$build" --headless --autoplay 10 --seed 7 $mode 2>/dev/null | tail -n 1)
  end=$(date +%s%N)
  echo "autoplay of 10 levels${mode:+ $mode}: $(( (end - start) / 1000000 )) ms wall"
  echo "$summary" | grep -o '"longestFrame[A-Za-z]*":[^,]*\|"longestSceneLoadMs":[^,]*\|"sceneLoads":\[[^]]*\]\|"frameWallSeconds":[^,]*\|"frames":[^,]*'
  if [ -n "$table" ] && [ -n "$mode" ]; then
    frames=$(field "$summary" frames)
    wall=$(field "$summary" frameWallSeconds)
    longest=$(field "$summary" longestFrameMs)
    awk -v frames="$frames" -v wall="$wall" -v longest="$longest" 'BEGIN {
      printf "| drawn frame, 10 autoplay levels with --draw-every-frame | mean %.1f ms,", wall * 1000 / frames
      printf " longest %.1f ms", longest
      printf " outside scene loads | the 16.7 ms frame budget | %.2f× (mean) |\n", wall * 1000 / frames / 16.7 }' >> "$table"
  fi
done
