#!/usr/bin/env bash
# Ten levels played headless against the content server on loopback: the wall time of the whole
# run, then from the autoplay's summary the longest frame outside scene loads and every scene
# load. Once with the logic alone (the offscreen renderer draws nothing) and once drawing every
# frame with the software renderer.
set -euo pipefail
build=${1:-build}
here=$(dirname "$0")
for mode in "" --draw-every-frame; do
  start=$(date +%s%N)
  summary=$("$here/../tools/play/play.sh" "$build" --headless --autoplay 10 --seed 7 $mode 2>/dev/null | tail -n 1)
  end=$(date +%s%N)
  echo "autoplay of 10 levels${mode:+ $mode}: $(( (end - start) / 1000000 )) ms wall"
  echo "$summary" | grep -o '"longestFrame[A-Za-z]*":[^,]*\|"longestSceneLoadMs":[^,]*\|"sceneLoads":\[[^]]*\]\|"frameWallSeconds":[^,]*\|"frames":[^,]*'
done
