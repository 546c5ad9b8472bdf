#!/usr/bin/env bash
# cmake --install puts the three programs, their manual pages and the sample data files under a
# prefix; the installed kolvar, run from another directory with a PATH that does not name the
# prefix, finds the belkun installed beside it, and passes the sample ZORB.CNF. Where dpkg-deb
# is at hand, the Debian package that cpack makes holds the same files.
set -euo pipefail
build="$(cd "$BBS_BIN_DIR/.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/bbs-install-XXXXXX")"
trap 'status=$?; if [ $status -eq 0 ]; then rm -rf "$work"; else echo "test directory kept: $work"; fi' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for page in belkun kolvar vostrane; do
  test -x "$work/prefix/bin/$page" || { echo "missing program $page"; exit 1; }
  test -s "$work/prefix/share/man/man1/$page.1.gz" || { echo "missing manual page $page.1.gz"; exit 1; }
  zcat "$work/prefix/share/man/man1/$page.1.gz" >"$work/$page.1"
  head -c 1 "$work/$page.1" | grep -q '^[.\\]' || { echo "$page.1 is not roff"; exit 1; }
done
examples=(ZORB.CNF VOSTRANE.PAR GHEADER.TXT GEND.TXT NHEADER.TXT NEND.TXT)
for example in "${examples[@]}"; do
  test -s "$work/prefix/share/doc/bbs-file-catalog/examples/$example" || { echo "missing example $example"; exit 1; }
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

# The sample ZORB.CNF, its prefix moved to a tree with its directories, passes the check.
mkdir -p "$work/sample"
sed "2s|.*|$work/srv/\r|" "$work/prefix/share/doc/bbs-file-catalog/examples/ZORB.CNF" >"$work/sample/ZORB.CNF"
grep -v '^#' "$work/sample/ZORB.CNF" | tail -n +3 | tr -d '\r' | while read -r directory; do
  mkdir -p "$work/srv/$directory"
done
report="$(cd "$work/sample" && "$work/prefix/bin/kolvar" --check)" || { echo "$report"; exit 1; }
case "$report" in
  "ZORB.CNF: 4 directories, 0 files: fine") ;;
  *) echo "check of the sample ZORB.CNF: $report"; exit 1 ;;
esac

echo "installed tree works"
