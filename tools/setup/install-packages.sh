#!/usr/bin/env bash
# Installs whichever of the Debian packages named on the command line are missing. As root it runs
# apt-get; otherwise it prints the one `sudo apt-get install …` line to run and fails. While another
# apt or dpkg holds the package lock it waits, saying so once, instead of failing with apt's error.
set -euo pipefail
# Seconds between two tries while the lock is held, and the longest wait in all.
poll=${JIGSAW_APT_LOCK_POLL_SECONDS:-5}
patience=${JIGSAW_APT_LOCK_WAIT_SECONDS:-1800}

missing=()
for package in "$@"; do
  dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ "${#missing[@]}" -gt 0 ] || exit 0
if [ "$(id -u)" != 0 ]; then
  echo "Missing packages; run:"
  echo "  sudo apt-get install --no-install-recommends ${missing[*]}"
  exit 1
fi

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
# apt-get with these arguments; a held lock is waited out, any other failure shown as apt said it.
apt_get() {
  local since=""
  until DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>"$errors"; do
    if ! grep -qE 'Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock' "$errors"; then
      cat "$errors" >&2
      return 1
    fi
    if [ -z "$since" ]; then
      since=$SECONDS
      echo "Another package manager (apt or dpkg) is running; waiting for it to finish..."
    elif [ $((SECONDS - since)) -ge "$patience" ]; then
      echo "The package lock is still held after $((SECONDS - since)) s; try again once the other install is done." >&2
      return 1
    fi
    sleep "$poll"
  done
  cat "$errors" >&2
}

echo "Installing: ${missing[*]}"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
