#!/usr/bin/env bash
# The directory scan over 104 directories holding 2500 files in all: a whole kolvar run in
# plain mode, against the floor of its design, belkun run 104 times from a shell loop with
# the same command and redirection. The old catalogue holds only its empty line, so the merge
# adds little to the run.
# Usage: bench/catalog_scan.sh [directory of the built programs, default build/default/bin]
set -euo pipefail

bin=$(cd "${1:-build/default/bin}" && pwd)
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

hyperfine --warmup 2 --runs 20 --export-markdown "$work/result.md" \
  -n 'kolvar scan and merge, 104 directories, 2500 files' --prepare 'cp empty.DAT ZORB#.DAT' \
  "'$bin/kolvar' >out.log </dev/null" \
  -n 'belkun 104 times from a shell loop' "sh lister_loop.sh"
cat "$work/result.md"
