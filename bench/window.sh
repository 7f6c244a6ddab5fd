#!/usr/bin/env bash
# The game in a real 540x960 window (the current display, or Xvfb when there is none):
#  - processor time of the idle main menu of a returning player over 10 s, beside a bare SDL
#    program that redraws only when the window system asks (bench/idle_baseline.cpp), in the same
#    run; then that of a new player's menu, where the animated character guide plays under the
#    opaque check-in card: nothing of it shows, so it must cost no more than an idle menu;
#  - three levels of autoplay drawn in the window by SDL's software renderer: the mean frame and
#    the longest frame outside scene loads;
#  - launch to first frame, beside a bare SDL + SDL_ttf window started in turn with it
#    (bench/first_frame.cpp), and whether an OpenGL library was loaded on the way.
# Without a display and without Xvfb it says so and measures nothing. With a second argument, the
# figures are appended to that file as rows of make bench's table.
set -euo pipefail
build=${1:-build}
table=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/display.sh"
need_display window "$@"
game="$build/app/jigsaw"
measure_seconds=10
# The loading scene fills its bar for 20 s of real time before the menu opens.
menu_after=26

source "$here/../tools/play/content-server.sh"
start_content_server "$build" /dev/null 2>/dev/null
data=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$data"' EXIT

# Percent of one core the process used over the measured seconds.
cpu_percent() {
  local pid=$1 hz t0 t1 s0 s1
  hz=$(getconf CLK_TCK)
  t0=$(awk '{print $14 + $15}' "/proc/$pid/stat"); s0=$(date +%s%N)
  sleep "$measure_seconds"
  t1=$(awk '{print $14 + $15}' "/proc/$pid/stat"); s1=$(date +%s%N)
  awk -v a="$t0" -v b="$t1" -v s="$s0" -v e="$s1" -v hz="$hz" 'BEGIN { printf "%.2f", 100 * (b - a) / hz / ((e - s) / 1e9) }'
}

"$build/bench/jigsaw_idle_baseline" $((measure_seconds + 5)) &
baseline=$!
sleep 2
base=$(cpu_percent "$baseline")
kill "$baseline" 2>/dev/null || true
wait "$baseline" 2>/dev/null || true

# The processor time of the menu in a window on the given data folder.
menu_cpu() {
  local menu
  "$game" --content-url "$url" --data-dir "$1" >/dev/null 2>&1 &
  menu=$!
  sleep "$menu_after"
  cpu_percent "$menu"
  kill "$menu"
  wait "$menu" 2>/dev/null || true
}

guide=$(menu_cpu "$data")
# One level played headless makes the player a returning one: the guide is done, today's gift taken.
"$game" --headless --content-url "$url" --data-dir "$data" --autoplay 1 --seed 7 >/dev/null 2>&1
ours=$(menu_cpu "$data")
echo "idle main menu of a returning player in a window, ${measure_seconds} s: ${ours} % of a core; bare SDL program that redraws on change: ${base} % (goal: at most 2 %)"
echo "a new player's menu, the animated character guide under the check-in, ${measure_seconds} s: ${guide} % of a core; the returning player's idle menu: ${ours} %; bare SDL program: ${base} % (goal: at most 1 %)"
if [ -n "$table" ]; then
  awk -v ours="$ours" -v base="$base" -v s="$measure_seconds" 'BEGIN {
    printf "| CPU of the idle main menu of a returning player in a window, %d s | %.2f %% of a core |", s, ours
    printf " a bare SDL program that redraws only on change: %.2f %% |", base
    if (base > 0) printf " %.1f× |\n", ours / base; else printf " — |\n" }' >> "$table"
  awk -v guide="$guide" -v ours="$ours" -v base="$base" -v s="$measure_seconds" 'BEGIN {
    printf "| CPU of a new player'"'"'s menu, the animated character guide under the check-in card, in a window, %d s (goal: at most 1 %%) | %.2f %% of a core |", s, guide
    printf " the returning player'"'"'s idle menu: %.2f %%, a bare SDL program: %.2f %% |", ours, base
    if (ours > 0) printf " %.1f× the idle menu |\n", guide / ours; else printf " — |\n" }' >> "$table"
fi

summary=$(SDL_RENDER_DRIVER=software "$game" --content-url "$url" --autoplay 3 --seed 7 2>/dev/null | tail -n 1)
echo "$summary" | awk -v RS=',' -F: '
  /"frames"/ { frames = $2 }
  /"frameWallSeconds"/ { wall = $2 }
  /"longestFrameMs"/ { longest = $2 }
  /"longestSceneLoadMs"/ { load = $2 }
  END { printf "drawn autoplay of 3 levels in a 540x960 window, software renderer: mean frame %.2f ms over %d frames, longest outside scene loads %s ms, longest scene load %s ms (goal: mean at most 8 ms, none over 16.7 ms)\n", 1000 * wall / frames, frames, longest, load }'
if [ -n "$table" ]; then
  echo "$summary" | awk -v RS=',' -F: '
    /"frames"/ { frames = $2 }
    /"frameWallSeconds"/ { wall = $2 }
    /"longestFrameMs"/ { longest = $2 }
    END {
      printf "| drawn frame, 3 autoplay levels in a 540x960 window, software renderer | mean %.1f ms,", 1000 * wall / frames
      printf " longest %.1f ms outside scene loads | the 16.7 ms frame budget | %.2f× (longest) |\n", longest, longest / 16.7 }' >> "$table"
fi

"$build/bench/jigsaw_first_frame" 10 ${table:+"$table"}
