# Sourced by the scripts that start the game against this build's content server:
# start_content_server BUILD LOG [OPTION...] builds the photo pack, serves it on a free loopback
# port with its messages in LOG (and the serve options given, such as --site DIR), and sets
# `server` (its process) and `url`. The caller stops the server.
start_content_server() {
  local build=$1 log=$2 tool="$1/tools/jigsaw-content/jigsaw-content" url_file
  shift 2
  "$tool" build --out "$build/content" >&2
  url_file=$(mktemp)
  "$tool" serve --dir "$build/content" --bind 127.0.0.1 --port 0 "$@" >"$url_file" 2>"$log" &
  server=$!
  for _ in $(seq 100); do
    [ -s "$url_file" ] && break
    sleep 0.05
  done
  url=$(head -n 1 "$url_file")
  rm -f "$url_file"
}
