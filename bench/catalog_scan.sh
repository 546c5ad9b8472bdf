#!/usr/bin/env bash
# The directory scan over 104 directories holding 2500 files in all: a whole kolvar run in
# plain mode (standard output a file), against the peer of one lister run per directory, belkun
# run 104 times from a shell loop with the same pattern, option and redirection; and belkun of
# one of the directories alone, whose 104 runs are the part that no scan can save.
# Interleaved hyperfine rounds, medians. The old catalogue holds only its empty line, so the
# merge adds little to the run.
# Usage: bench/catalog_scan.sh [directory of the built programs, default build/default/bin]
#        [rounds, default 10]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/interleaved.sh"
bin=$(cd "${1:-build/default/bin}" && pwd)
rounds=${2:-10}
work=$(mktemp -d "${TMPDIR:-/tmp}/catalog-scan-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# 104 directories: 4 of 25 files, 100 of 24.
{
  printf 'reserved\r\n%s/AREA/\r\n' "$work"
  for d in $(seq -w 0 103); do
    mkdir -p "AREA/DIR$d"
    files=24
    [ "$d" -lt 4 ] && files=25
    for f in $(seq -w 1 "$files"); do printf 'x' >"AREA/DIR$d/FILE$f.ZIP"; done
    printf 'DIR%s/\r\n' "$d"
  done
} >ZORB.CNF
printf '\r\n' >empty.DAT
cat >lister_loop.sh <<LOOP
for d in \$(seq -w 0 103); do '$bin/belkun' '$work/AREA/DIR'\$d'/*.*' -N > BBSZORB.QAL; done
LOOP

cp empty.DAT ZORB#.DAT
"$bin/kolvar" >out.log </dev/null
records=$(grep -c : ZORB#.DAT)
[ "$records" = 2500 ] || { echo "setup failed: $records records" >&2; exit 1; }

interleaved "$rounds" 3 'belkun 104 times, shell loop' 'kolvar scan and merge' -- \
  -N --output "$work/out.log" \
  -n 'kolvar scan and merge' --prepare "cp empty.DAT ZORB#.DAT" "$bin/kolvar" \
  -n 'belkun 104 times, shell loop' "sh lister_loop.sh" \
  -n 'belkun of one directory' "$bin/belkun $work/AREA/DIR050/*.* -N"
awk -v one="$(median_of 'belkun of one directory')" -v loop="$(median_of 'belkun 104 times, shell loop')" \
  'BEGIN { printf "104 belkun runs alone: %.1f ms, %.2f of the loop\n", 104 * one, 104 * one / loop }'
