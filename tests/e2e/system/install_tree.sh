#!/usr/bin/env bash
# cmake --install puts the three programs, their manual pages and the sample data files under a
# prefix; the installed kolvar, run from another directory with a PATH that does not name the
# prefix, finds the belkun installed beside it; README's set-up steps work.
set -euo pipefail
build="$(cd "$BBS_BIN_DIR/.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/bbs-install-XXXXXX")"
trap 'status=$?; if [ $status -eq 0 ]; then rm -rf "$work"; else echo "test directory kept: $work"; fi' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for page in belkun kolvar vostrane; do
  test -x "$work/prefix/bin/$page" || { echo "missing program $page"; exit 1; }
  test -s "$work/prefix/share/man/man1/$page.1.gz" || { echo "missing manual page $page.1.gz"; exit 1; }
  zcat "$work/prefix/share/man/man1/$page.1.gz" >"$work/$page.1"
  # The three pages share one header: "User Commands" of the "BBS file catalogue".
  grep -q "^\.TH ${page^^} 1 \"[^\"]*\" \"BBS file catalogue\" \"User Commands\"\$" "$work/$page.1" ||
    { echo "$page.1 has another header: $(head -n 1 "$work/$page.1")"; exit 1; }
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

# README's set-up, word for word, with /srv/bbs and /usr moved into this test's directory: the
# first kolvar and vostrane runs work, and both checks are clean after them.
steps="$(awk '/^## Setting up/ { section = 1 } section && /^```/ { if (block) exit; block = 1; next }
              block { print }' "$BBS_SOURCE_DIR/README.md")"
test -n "$steps" || { echo "README has no set-up steps"; exit 1; }
steps="$(sed -e "s|/srv/bbs|$work/srv/bbs|g" -e "s|/usr/share/doc|$work/prefix/share/doc|g" <<<"$steps")"
checks="$(cd "$work" && env -i PATH="$work/prefix/bin:/usr/bin:/bin" HOME="$work" bash -e -c "$steps" </dev/null)" ||
  { echo "the set-up steps failed:"; echo "$checks" | tail -n 5; exit 1; }
expected="ZORB.CNF: 4 directories, 0 files: fine
VOSTRANE.PAR is fine"
if [ "$(tail -n 2 <<<"$checks")" != "$expected" ]; then
  echo "checks after the set-up:"; tail -n 2 <<<"$checks"
  exit 1
fi
test -s "$work/srv/bbs/data/LISTS/ALLFILES.TXT" || { echo "the set-up made no full list"; exit 1; }

echo "installed tree works"
