#!/usr/bin/env bash
# In a data directory this account may not write, the lock file cannot be made: the cause is
# that, not the missing file its fallback open for reading then finds. Needs root to make the
# files of two accounts.
set -euo pipefail
source "$BBS_SOURCE_DIR/tests/e2e/catalog/another_account.bash"
chown 0:0 "$work/data"
chmod 755 "$work/data"

kolvar_says "kolvar in a directory it may not write" 1 "kolvar: ZORB#.LCK: Permission denied"
test ! -e "$work/data/ZORB#.LCK" || { echo "a lock file was made"; exit 1; }
echo "the lock's cause in a closed directory is Permission denied"
