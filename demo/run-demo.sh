#!/usr/bin/env bash
# The main job on the sample file area: builds the programs, copies demo/area into a scratch
# directory of the build tree, dates its files relative to today, runs KOLVAR /N (the program
# information comes from demo/answers.txt, one line per file; an empty line takes the
# description that FILES.BBS or a FILE_ID.DIZ gave), then VOSTRANE, and shows where
# the two lists are and how they begin.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
# FILE_ID.DIZ is read with libarchive: installed where it is missing and this account may
# (root, apt-get); without it the demo runs and GO.ZIP gets no description.
if [ ! -f /usr/include/archive.h ] && [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y libarchive-dev; } \
    >/dev/null 2>&1 || echo "libarchive-dev could not be installed: no FILE_ID.DIZ is read"
fi
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
bin="$root/build/default/bin"
work="$root/build/default/demo-area"

rm -rf "$work"
cp -r "$root/demo/area" "$work"
files="$work/FILES"
touch -d '2 days ago' "$files/GAMES/chess.zip"
touch -d '5 days ago' "$files/GAMES/GO.ZIP"
touch -d '40 days ago' "$files/GAMES/TETRIS.EXE"
touch -d '5 days ago' "$files/UTIL/CONTEST.DOC"
touch -d '100 days ago' "$files/UTIL/packet_terminal_setup.txt"
touch -d '1 day ago' "$files/UTIL/README"
touch -d '10 days ago' "$files/hamradio/antenna.bas"
touch -d '10 days ago' "$files/hamradio/FILES.BBS"
touch -d '400 days ago' "$files/hamradio/qsl-card.txt"
touch -d '3 hours ago' "$files/SATELLITE/KEPLERIAN/amsat.txt"

cd "$work"
"$bin/kolvar" /N <"$root/demo/answers.txt"
"$bin/vostrane"

show() {
  echo
  echo "$1: $2"
  head -n "$3" "$2" | iconv -f CP437 -t UTF-8
}
show "Catalogue" "$work/ZORB#.DAT" 4
show "Full list" "$work/LISTS/ALLFILES.TXT" 12
show "New files" "$work/LISTS/NEWFILES.TXT" 10
