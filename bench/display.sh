# Sourced by the benchmarks that measure a real window. Without a display it runs the calling
# script again under Xvfb; without Xvfb either it says so and the script measures nothing.
# Usage: need_display NAME "$@"
need_display() {
  local name=$1
  shift
  [ -n "${DISPLAY:-}" ] && return 0
  if command -v xvfb-run >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
  fi
  echo "$name: no display and no Xvfb; not measured"
  exit 0
}
