#!/usr/bin/env bash
# The front door's package lists and installs: make play asks only for what building and playing
# need and make test for the rest; the installer waits out another apt's lock, saying so once;
# and the build configures on a machine that has none of the test packages.
# Usage: front-door-test.sh SOURCE_DIR CMAKE
set -uo pipefail
src=$1
cmake=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0
check() {  # check WHAT COMMAND...: passes when the command succeeds
  local what=$1
  shift
  if "$@"; then
    passes=$((passes + 1))
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}
has_word() { [[ " $1 " == *" $2 "* ]]; }
lacks_all() {  # lacks_all LIST WORDS: none of WORDS is in LIST
  local w
  for w in $2; do has_word "$1" "$w" && { echo "  $w is there"; return 1; }; done
  return 0
}
has_all() {
  local w
  for w in $2; do has_word "$1" "$w" || { echo "  $w is missing"; return 1; }; done
  return 0
}
variable() { make -s --no-print-directory -C "$src" --eval='print-%: ; @echo $($*)' "print-$1"; }

play=$(variable PACKAGES)
tests=$(variable TEST_PACKAGES)
check "both lists name packages" test -n "$play" -a -n "$tests"
check "no package is both for playing and for testing" lacks_all "$play" "$tests"

# What each target would install, read off the commands make would run.
installs() { make -n --no-print-directory -C "$src" BUILD="$work/no-build" "$1" | grep 'install-packages.sh' | tr '\n' ' '; }
check "make play installs the packages to build and play" has_all "$(installs play)" "$play"
check "make play installs none of the test packages" lacks_all "$(installs play)" "$tests"
check "make demo installs none of the test packages" lacks_all "$(installs demo)" "$tests"
check "make test installs the test packages too" has_all "$(installs test)" "$play $tests"
check "make test-sanitize installs the test packages too" has_all "$(installs test-sanitize)" "$tests"

# The installer against stand-ins for dpkg-query, id and apt-get on PATH.
stubs=$work/stubs
mkdir -p "$stubs"
cat >"$stubs/dpkg-query" <<'STUB'
#!/usr/bin/env bash
# Installed: the packages listed in $STUB_INSTALLED.
[[ " $STUB_INSTALLED " == *" ${!#} "* ]] && echo "install ok installed"
exit 0
STUB
cat >"$stubs/id" <<'STUB'
#!/usr/bin/env bash
echo "$STUB_UID"
STUB
cat >"$stubs/apt-get" <<'STUB'
#!/usr/bin/env bash
# Records each call; the first $STUB_LOCKED calls find the lock held, $STUB_FAIL fails otherwise.
echo "$*" >>"$STUB_CALLS"
calls=$(wc -l <"$STUB_CALLS")
if [ "$calls" -le "$STUB_LOCKED" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
  exit 100
fi
if [ -n "$STUB_FAIL" ]; then echo "$STUB_FAIL" >&2; exit 100; fi
exit 0
STUB
chmod +x "$stubs"/*
install() {  # install LOCKED FAIL UID INSTALLED PATIENCE PACKAGES...: output in $out, status in $status
  local locked=$1 fail=$2 uid=$3 installed=$4 patience=$5
  shift 5
  : >"$work/calls"
  out=$(PATH="$stubs:$PATH" STUB_CALLS="$work/calls" STUB_LOCKED=$locked STUB_FAIL=$fail STUB_UID=$uid \
    STUB_INSTALLED=$installed JIGSAW_APT_LOCK_POLL_SECONDS=0 JIGSAW_APT_LOCK_WAIT_SECONDS=$patience \
    "$src/tools/setup/install-packages.sh" "$@" 2>&1)
  status=$?
  calls=$(cat "$work/calls")
}
waiting="Another package manager (apt or dpkg) is running; waiting for it to finish..."

install 3 "" 0 "cmake" 60 cmake libsdl2-dev xvfb
check "a held lock is waited out" test "$status" -eq 0
check "the wait is told once" test "$(grep -cxF "$waiting" <<<"$out")" -eq 1
check "apt's own lock error is not shown" lacks_all "$out" "Could not"
check "only the missing packages are installed, after the lock came free" \
  test "$(tail -1 <<<"$calls")" = "install -y -qq --no-install-recommends libsdl2-dev xvfb"

install 1000000 "" 0 "" 1 cmake
check "a lock held for good ends the wait with a failure" test "$status" -ne 0
check "which says so" grep -q "still held" <<<"$out"

install 0 "E: Unable to locate package nope" 0 "" 60 nope
check "another failure of apt fails at once" test "$status" -ne 0
check "and shows apt's error" grep -qF "E: Unable to locate package nope" <<<"$out"
check "without waiting" test "$(grep -cF "$waiting" <<<"$out")" -eq 0

install 0 "" 1000 "cmake" 60 cmake libsdl2-dev
check "without root nothing is installed" test "$status" -ne 0 -a -z "$calls"
check "and the line to run names what is missing" grep -qxF "  sudo apt-get install --no-install-recommends libsdl2-dev" <<<"$out"

install 0 "" 0 "cmake libsdl2-dev" 60 cmake libsdl2-dev
check "with everything there apt is not run" test "$status" -eq 0 -a -z "$calls"

# The build configures without any of the test packages: no tests and no benchmarks, the game whole.
if "$cmake" -S "$src" -B "$work/play-build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_JNI=ON -DCMAKE_DISABLE_FIND_PACKAGE_Java=ON >"$work/configure.log" 2>&1; then
  targets=$("$cmake" --build "$work/play-build" --target help | sed -n 's/^\.\.\. //p' | tr '\n' ' ')
  check "the game and its content server are built" has_all "$targets" "jigsaw jigsaw-content jigsaw-assets"
  check "the tests and benchmarks are left out" lacks_all "$targets" "jigsaw_engine_tests jigsaw_game_tests jigsaw_e2e_tests jigsaw_bench"
else
  cat "$work/configure.log"
  check "the build configures without the test packages" false
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
