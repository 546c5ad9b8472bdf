#!/usr/bin/env bash
# A file area that the board's account may not enter: the run and the check say "Permission
# denied", not that the directories do not exist. Nor is a directory whose names may be read but
# whose entries may not be examined (chmod -R 644) taken for an empty one, while one link to a
# closed file closes nothing. Needs root to close a directory to another account (root itself
# enters every directory).
set -euo pipefail
source "$BBS_SOURCE_DIR/tests/e2e/catalog/another_account.bash"

# check_says WHAT REPORT: kolvar --check, as the other account, ends with 1 and writes REPORT.
check_says() {
  local status=0 report
  report="$(as_other "$work/bin/kolvar" --check)" || status=$?
  if [ $status -ne 1 ] || [ "$report" != "$2" ]; then
    echo "$1: status $status"; echo "$report"
    exit 1
  fi
}

chown 0:0 "$work/data/AREA"
chmod 700 "$work/data/AREA"
kolvar_says "kolvar on a closed area" 1 \
  'kolvar: ZORB.CNF line 3: directory "GAMES/" cannot be reached: Permission denied'
check_says "kolvar --check on a closed area" 'ZORB.CNF line 2: path prefix "AREA/" cannot be reached: Permission denied
ZORB.CNF: 1 problem'

chmod 755 "$work/data/AREA"
chmod -R 644 "$work/data/AREA/GAMES"
kolvar_says "kolvar on a directory of mode 644" 1 \
  "kolvar: BELKUN AREA/GAMES/*.* -N: ended with exit status 3 (belkun: $work/data/AREA/GAMES: Permission denied)"
check_says "kolvar --check on a directory of mode 644" 'ZORB.CNF line 3: directory "AREA/GAMES/" cannot be reached: Permission denied
ZORB.CNF: 1 problem'

# A link planted to a file this account may not reach leads to nothing it may list: passed
# over by the run, named by the check.
chmod 755 "$work/data/AREA/GAMES"
mkdir -m 700 "$work/private"
echo "secret" >"$work/private/s.txt"
ln -s ../../../private/s.txt "$work/data/AREA/GAMES/evil.txt"
kolvar_says "kolvar beside a link to a closed file" 0 ''
grep -q '^GAMES/.*README  \.TXT' "$work/data/ZORB#.DAT" || { echo "README.TXT not catalogued"; exit 1; }
check_says "kolvar --check beside a link to a closed file" 'ZORB.CNF line 3: "AREA/GAMES/evil.txt" is a link whose target may not be examined (Permission denied), so it is not listed: remove the link, or let this account reach its target
ZORB.CNF: 1 problem'
echo "a closed area is said to be closed"
