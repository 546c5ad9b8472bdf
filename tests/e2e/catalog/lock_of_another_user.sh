#!/usr/bin/env bash
# A ZORB#.LCK that a run as root left (root's, 0644) still locks for the board's own account:
# kolvar takes the lock through a descriptor open for reading, and a second run is still kept
# out while one holds it. Needs root to make the files of two accounts.
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "skipped: only root can leave a lock file of another account"; exit 77; }
command -v setpriv >/dev/null || { echo "skipped: setpriv is not installed"; exit 77; }
command -v flock >/dev/null || { echo "skipped: flock is not installed"; exit 77; }
work="$(mktemp -d "${TMPDIR:-/tmp}/bbs-lock-XXXXXX")"
trap 'status=$?; if [ $status -eq 0 ]; then rm -rf "$work"; else echo "test directory kept: $work"; fi' EXIT

# The programs where the other account may run them (the build tree may be closed to it).
mkdir "$work/bin" "$work/data"
cp "$BBS_BIN_DIR/kolvar" "$BBS_BIN_DIR/belkun" "$work/bin"
mkdir -p "$work/data/AREA/GAMES"
echo "read me" >"$work/data/AREA/GAMES/README.TXT"
printf 'reserved\r\nAREA/\r\nGAMES/\r\n' >"$work/data/ZORB.CNF"
chmod 755 "$work"
chown -R 65534:65534 "$work/data"
touch "$work/data/ZORB#.LCK"
chown 0:0 "$work/data/ZORB#.LCK"
chmod 644 "$work/data/ZORB#.LCK"
as_other() { (cd "$work/data" && setpriv --reuid=65534 --regid=65534 --clear-groups "$@" </dev/null >/dev/null); }

as_other "$work/bin/kolvar" 2>"$work/error" || { echo "kolvar with root's lock file:"; cat "$work/error"; exit 1; }
test -s "$work/data/ZORB#.DAT" || { echo "no ZORB#.DAT written"; exit 1; }

status=0
flock -o "$work/data/ZORB#.LCK" setpriv --reuid=65534 --regid=65534 --clear-groups \
  sh -c 'cd "$1" && exec "$2" </dev/null >/dev/null' sh "$work/data" "$work/bin/kolvar" 2>"$work/error" ||
  status=$?
expected="kolvar: another kolvar run is at work in this directory (ZORB#.LCK is locked)"
if [ $status -ne 1 ] || [ "$(cat "$work/error")" != "$expected" ]; then
  echo "kolvar while the lock is held: status $status, $(cat "$work/error")"
  exit 1
fi
echo "a lock file of another account locks"
