#!/usr/bin/env bash
# cmake --install puts the three programs and their manual pages under a prefix, and the
# installed kolvar, run from another directory with a PATH that does not name the prefix,
# finds the belkun installed beside it.
set -euo pipefail
build="$(cd "$BBS_BIN_DIR/.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/bbs-install-XXXXXX")"
trap 'status=$?; if [ $status -eq 0 ]; then rm -rf "$work"; else echo "test directory kept: $work"; fi' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for page in belkun kolvar vostrane; do
  test -x "$work/prefix/bin/$page" || { echo "missing program $page"; exit 1; }
  test -s "$work/prefix/share/man/man1/$page.1" || { echo "missing manual page $page.1"; exit 1; }
  head -c 1 "$work/prefix/share/man/man1/$page.1" | grep -q '^[.\\]' || { echo "$page.1 is not roff"; exit 1; }
done

mkdir -p "$work/bbs/area/GAMES"
printf 'x%.0s' {1..1234} >"$work/bbs/area/GAMES/readme.txt"
touch -d '1995-09-14 13:07' "$work/bbs/area/GAMES/readme.txt"
printf 'reserved\r\n%s\r\nGAMES\\\r\n' "$work/bbs/area/" >"$work/bbs/ZORB.CNF"
(cd "$work/bbs" && env -i PATH=/usr/bin:/bin HOME="$work" "$work/prefix/bin/kolvar" </dev/null >/dev/null)

expected="GAMES\\..............README  .TXT    1234  950914:"
actual="$(head -n 1 "$work/bbs/ZORB#.DAT" | tr -d '\r')"
if [ "$actual" != "$expected" ]; then
  echo "first catalogue line: '$actual'"
  echo "expected:             '$expected'"
  exit 1
fi
echo "installed tree works"
