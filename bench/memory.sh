#!/usr/bin/env bash
# Where the game's memory goes, holder by holder, as the driver's memory command reports it: on the
# idle main menu of a returning player and on a board, both in a 540x960 window (the current
# display, or Xvfb when there is none), and at the end of the long headless autoplay whose report
# bench/autoplay_memory.sh left. The menu's resident memory is set beside that of a bare SDL +
# SDL_ttf window of the same run (bench/first_frame_baseline.cpp) as a row of make bench's table;
# the holders make a table of their own, each in MiB.
#   memory.sh BUILD [TABLE MEMORY_TABLE [AUTOPLAY_REPORT]]
# Without a display and without Xvfb it says so and measures nothing.
set -euo pipefail
build=${1:-build}
table=${2:-}
memory_table=${3:-}
autoplay_report=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/display.sh"
need_display memory "$@"
game="$build/app/jigsaw"

source "$here/../tools/play/content-server.sh"
start_content_server "$build" /dev/null 2>/dev/null
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

# One level played headless makes the player a returning one.
"$game" --headless --content-url "$url" --data-dir "$work/data" --autoplay 1 --seed 7 >/dev/null 2>&1
cat > "$work/script" <<'SCRIPT'
frames 10
wait 21
settle
frames 30
memory
tap UI/MainPanel/PlayBtn
settle
tap UI/SelectWomanPanel/Card/Offer1/PlayBtn
settle
frames 30
memory
quit
SCRIPT
"$game" --content-url "$url" --data-dir "$work/data" --script "$work/script" 2>/dev/null | grep '^{"memory"' > "$work/window"
sed -n 1p "$work/window" > "$work/menu.json"
sed -n 2p "$work/window" > "$work/board.json"
if [ -n "$autoplay_report" ] && [ -s "$autoplay_report" ]; then
  cp "$autoplay_report" "$work/autoplay.json"
else
  : > "$work/autoplay.json"
fi

# The bare window draws with the software renderer, as the game does on a display without direct
# rendering, and waits on its standard input.
sleep 4 | "$build/bench/jigsaw_first_frame_baseline" "$build/assets/Fonts/DejaVuSans.ttf" >/dev/null &
baseline=$!
sleep 2
bare=$(awk '/^VmRSS:/ { print $2 }' "/proc/$baseline/status")
wait "$baseline" 2>/dev/null || true

field() { grep -o "\"$2\":[0-9]*" "$1" | head -n 1 | cut -d: -f2; }
menu=$(field "$work/menu.json" residentKiB)
board=$(field "$work/board.json" residentKiB)
echo "resident memory of a returning player's idle menu in a window: $(( menu / 1024 )) MiB; on a board: $(( board / 1024 )) MiB;" \
  "a bare SDL window: $(( bare / 1024 )) MiB (goal: the menu at most 120 MiB)"
if [ -n "$table" ]; then
  awk -v ours="$menu" -v base="$bare" 'BEGIN {
    printf "| resident memory of a returning player'"'"'s idle menu in a 540x960 window (goal: at most 120 MiB) | %.1f MiB |", ours / 1024
    printf " a bare SDL + SDL_ttf window, software renderer, one line of text: %.1f MiB | %.1f× |\n", base / 1024, ours / base }' >> "$table"
fi

# Each report as "name<TAB>KiB" lines: the holders in their order, then what the process holds
# outside them.
lines() {
  local file=$1
  [ -s "$file" ] || return 0
  grep -o '"KiB":[0-9]*,"holder":"[^"]*"' "$file" | sed 's/"KiB":\([0-9]*\),"holder":"\(.*\)"/\2\t\1/'
  local resident anon heap free outside arenas shared
  resident=$(field "$file" residentKiB)
  anon=$(field "$file" anonymousKiB)
  heap=$(field "$file" heapInUseKiB)
  free=$(field "$file" heapFreeKiB)
  outside=$(field "$file" heapOutsideHoldersKiB)
  shared=$(field "$file" sharedKiB)
  arenas=$(field "$file" heapArenas)
  printf 'heap in use outside these holders\t%s\n' "$outside"
  printf "the allocator's free slack\t%s\n" "$free"
  printf 'malloc arenas (count)\t%s\n' "$arenas"
  printf 'other anonymous memory (stacks, libraries'"'"' data)\t%s\n' $(( anon > heap + free ? anon - heap - free : 0 ))
  printf 'shared with the display\t%s\n' "$shared"
  printf 'file-backed (code, libraries, fonts)\t%s\n' "$(field "$file" fileKiB)"
  printf 'resident in all\t%s\n' "$resident"
}
lines "$work/menu.json" > "$work/menu.tsv"
lines "$work/board.json" > "$work/board.tsv"
lines "$work/autoplay.json" > "$work/autoplay.tsv"
levels=$(grep -o '"memory"' "$work/autoplay.json" >/dev/null && echo "after the long autoplay, headless" || echo "after the long autoplay: not run")
render() {
  awk -F'\t' -v last="$levels" '
    FILENAME == ARGV[1] { if (!(($1) in menu)) order[++n] = $1; menu[$1] = $2; next }
    FILENAME == ARGV[2] { if (!(($1) in menu) && !(($1) in board)) order[++n] = $1; board[$1] = $2; next }
    { if (!(($1) in menu) && !(($1) in board) && !(($1) in after)) order[++n] = $1; after[$1] = $2 }
    function mib(table, key) {
      if (!(key in table)) return "—"
      return key ~ /\(count\)$/ ? table[key] : sprintf("%.1f", table[key] / 1024)
    }
    END {
      printf "| holder, MiB | idle menu, window | board, window | %s |\n|---|---|---|---|\n", last
      for (i = 1; i <= n; ++i) printf "| %s | %s | %s | %s |\n", order[i], mib(menu, order[i]), mib(board, order[i]), mib(after, order[i])
    }' "$work/menu.tsv" "$work/board.tsv" "$work/autoplay.tsv"
}
render
if [ -n "$memory_table" ]; then render > "$memory_table"; fi
