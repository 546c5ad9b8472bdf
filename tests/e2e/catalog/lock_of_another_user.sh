#!/usr/bin/env bash
# A ZORB#.LCK that a run as root left (root's, 0644) still locks for the board's own account:
# kolvar takes the lock through a descriptor open for reading, and a second run is still kept
# out while one holds it; a FIFO of root's there is refused, not waited on. Needs root to make
# the files of two accounts.
set -euo pipefail
command -v flock >/dev/null || { echo "skipped: flock is not installed"; exit 77; }
source "$BBS_SOURCE_DIR/tests/e2e/catalog/another_account.bash"
touch "$work/data/ZORB#.LCK"
chown 0:0 "$work/data/ZORB#.LCK"
chmod 644 "$work/data/ZORB#.LCK"

as_other "$work/bin/kolvar" >/dev/null 2>"$work/error" || { echo "kolvar with root's lock file:"; cat "$work/error"; exit 1; }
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
# A FIFO in the lock file's place, root's, is refused without waiting for a writer.
rm "$work/data/ZORB#.LCK"
mkfifo -m 644 "$work/data/ZORB#.LCK"
kolvar_says "kolvar with root's FIFO as its lock file" 1 "kolvar: ZORB#.LCK is a FIFO"
echo "a lock file of another account locks, and a FIFO there is refused"
