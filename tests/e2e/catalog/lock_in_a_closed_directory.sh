#!/usr/bin/env bash
# In a data directory this account may not write, the lock file cannot be made: the cause is
# that, not the missing file its fallback open for reading then finds. Needs root to make the
# files of two accounts.
set -euo pipefail
source "$BBS_SOURCE_DIR/tests/e2e/catalog/another_account.bash"
chown 0:0 "$work/data"
chmod 755 "$work/data"

status=0
as_other "$work/bin/kolvar" >/dev/null 2>"$work/error" || status=$?
expected="kolvar: ZORB#.LCK: Permission denied"
if [ $status -ne 1 ] || [ "$(cat "$work/error")" != "$expected" ]; then
  echo "kolvar in a directory it may not write: status $status, $(cat "$work/error")"
  exit 1
fi
test ! -e "$work/data/ZORB#.LCK" || { echo "a lock file was made"; exit 1; }
echo "the lock's cause in a closed directory is Permission denied"
