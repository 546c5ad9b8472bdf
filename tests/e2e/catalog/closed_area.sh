#!/usr/bin/env bash
# A file area that the board's account may not enter: the run and the check say "Permission
# denied", not that the directories do not exist. Nor is a directory whose names may be read but
# whose entries may not be examined (chmod -R 644) taken for an empty one. Needs root to close a
# directory to another account (root itself enters every directory).
set -euo pipefail
source "$BBS_SOURCE_DIR/tests/e2e/catalog/another_account.bash"

# expect WHAT STATUS TEXT ARGUMENTS...: kolvar with ARGUMENTS, as the other account, ends with
# STATUS and writes TEXT (the run's standard error, the check's report).
expect() {
  local what="$1" status="$2" text="$3" ended=0 written
  shift 3
  if [ $# -eq 0 ]; then
    as_other "$work/bin/kolvar" >/dev/null 2>"$work/error" || ended=$?
    written="$(cat "$work/error")"
  else
    written="$(as_other "$work/bin/kolvar" "$@")" || ended=$?
  fi
  if [ $ended -ne "$status" ] || [ "$written" != "$text" ]; then
    echo "$what: status $ended"; echo "$written"
    exit 1
  fi
}

chown 0:0 "$work/data/AREA"
chmod 700 "$work/data/AREA"
expect "kolvar on a closed area" 1 \
  'kolvar: ZORB.CNF line 3: directory "GAMES/" cannot be reached: Permission denied'
expect "kolvar --check on a closed area" 1 'ZORB.CNF line 2: path prefix "AREA/" cannot be reached: Permission denied
ZORB.CNF: 1 problem' --check

chmod 755 "$work/data/AREA"
chmod -R 644 "$work/data/AREA/GAMES"
expect "kolvar on a directory of mode 644" 1 \
  "kolvar: BELKUN AREA/GAMES/*.* -N: ended with exit status 3 (belkun: $work/data/AREA/GAMES: Permission denied)"
expect "kolvar --check on a directory of mode 644" 1 'ZORB.CNF line 3: directory "AREA/GAMES/" cannot be reached: Permission denied
ZORB.CNF: 1 problem' --check
echo "a closed area is said to be closed"
