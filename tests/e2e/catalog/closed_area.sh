#!/usr/bin/env bash
# A file area that the board's account may not enter: the run and the check say "Permission
# denied", not that the directories do not exist. Nor is a directory whose names may be read but
# whose entries may not be examined (chmod -R 644) taken for an empty one. Needs root to close a
# directory to another account (root itself enters every directory).
set -euo pipefail
source "$BBS_SOURCE_DIR/tests/e2e/catalog/another_account.bash"
chown 0:0 "$work/data/AREA"
chmod 700 "$work/data/AREA"

status=0
as_other "$work/bin/kolvar" >/dev/null 2>"$work/error" || status=$?
expected='kolvar: ZORB.CNF line 3: directory "GAMES/" cannot be reached: Permission denied'
if [ $status -ne 1 ] || [ "$(cat "$work/error")" != "$expected" ]; then
  echo "kolvar on a closed area: status $status, $(cat "$work/error")"
  exit 1
fi
status=0
report="$(as_other "$work/bin/kolvar" --check)" || status=$?
expected='ZORB.CNF line 2: path prefix "AREA/" cannot be reached: Permission denied
ZORB.CNF: 1 problem'
if [ $status -ne 1 ] || [ "$report" != "$expected" ]; then
  echo "kolvar --check on a closed area: status $status"; echo "$report"
  exit 1
fi

chmod 755 "$work/data/AREA"
chmod -R 644 "$work/data/AREA/GAMES"
status=0
as_other "$work/bin/kolvar" >/dev/null 2>"$work/error" || status=$?
expected="kolvar: BELKUN AREA/GAMES/*.* -N: ended with exit status 3 (belkun: $work/data/AREA/GAMES: Permission denied)"
if [ $status -ne 1 ] || [ "$(cat "$work/error")" != "$expected" ]; then
  echo "kolvar on a directory of mode 644: status $status, $(cat "$work/error")"
  exit 1
fi
status=0
report="$(as_other "$work/bin/kolvar" --check)" || status=$?
expected='ZORB.CNF line 3: directory "AREA/GAMES/" cannot be reached: Permission denied
ZORB.CNF: 1 problem'
if [ $status -ne 1 ] || [ "$report" != "$expected" ]; then
  echo "kolvar --check on a directory of mode 644: status $status"; echo "$report"
  exit 1
fi
echo "a closed area is said to be closed"
