#!/usr/bin/env bash
# A file area that the board's account may not enter: the run and the check say "Permission
# denied", not that the directories do not exist. Needs root to close a directory to another
# account (root itself enters every directory).
set -euo pipefail
source "$BBS_SOURCE_DIR/tests/e2e/catalog/another_account.bash"
chown 0:0 "$work/data/AREA"
chmod 700 "$work/data/AREA"

kolvar_says "kolvar on a closed area" 1 \
  'kolvar: ZORB.CNF line 3: directory "GAMES/" cannot be reached: Permission denied'
status=0
report="$(as_other "$work/bin/kolvar" --check)" || status=$?
expected='ZORB.CNF line 2: path prefix "AREA/" cannot be reached: Permission denied
ZORB.CNF: 1 problem'
if [ $status -ne 1 ] || [ "$report" != "$expected" ]; then
  echo "kolvar --check on a closed area: status $status"; echo "$report"
  exit 1
fi
echo "a closed area is said to be closed"
