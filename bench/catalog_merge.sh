#!/usr/bin/env bash
# The catalogue merge of 2500 scan records against an old catalogue of 2500 records with
# program information, and against one of 100,000 lines (the 2500 and 97,500 records of files
# that are gone, which the run moves to the archive ZORB#.OLD), whole kolvar runs in plain mode
# (standard output to a file).
# Compared with the same run against an old catalogue that holds only its empty line, the
# difference is what the merge's full key comparison and carry-over add.
# Usage: bench/catalog_merge.sh [directory of the built programs, default build/default/bin]
set -euo pipefail

bin=$(cd "${1:-build/default/bin}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/catalog-merge-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

{
  printf 'reserved\r\n%s/AREA/\r\n' "$work"
  for d in 0 1 2 3 4; do
    mkdir -p "AREA/DIR$d"
    for f in $(seq -w 0 499); do : >"AREA/DIR$d/F$f.ZIP"; done
    printf 'DIR%s/\r\n' "$d"
  done
} >ZORB.CNF

# A first run makes the catalogue: 2500 records without information. Every record then gets
# 30 characters of information in a second old catalogue.
"$bin/kolvar" >/dev/null </dev/null
cp ZORB#.DAT bare.DAT
awk 'BEGIN { RS = "\r\n"; ORS = "\r\n" } length($0) { $0 = $0 "Program information of a file." } { print }' \
  bare.DAT >full.DAT
printf '\r\n' >empty.DAT
{
  head -c -2 full.DAT
  awk 'BEGIN { for (i = 0; i < 97500; i++)
    printf "GONE/...............G%07d.ZIP%8d  960517:Program information of a file.\r\n", i, i }'
  printf '\r\n'
} >huge.DAT
[ "$(wc -l <huge.DAT)" = 100001 ] || { echo "setup of huge.DAT failed" >&2; exit 1; }
[ "$(grep -c 'Program information' full.DAT)" = 2500 ] || { echo "setup failed" >&2; exit 1; }

# Old catalogues: "full" carries every text over, "bare" makes every key compare equal once
# without carrying anything, "empty" is the baseline with next to no comparisons.
if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 3 --runs 30 --export-json "$work/results.json" \
    -n 'old catalogue: 100,000 lines with information' --prepare "sh -c 'cp huge.DAT ZORB#.DAT && rm -f ZORB#.OLD'" "$bin/kolvar" \
    -n 'old catalogue: 2500 records with information' --prepare "sh -c 'cp full.DAT ZORB#.DAT && rm -f ZORB#.OLD'" "$bin/kolvar" \
    -n 'old catalogue: 2500 records without information' --prepare "sh -c 'cp bare.DAT ZORB#.DAT && rm -f ZORB#.OLD'" "$bin/kolvar" \
    -n 'old catalogue: empty line only' --prepare "sh -c 'cp empty.DAT ZORB#.DAT && rm -f ZORB#.OLD'" "$bin/kolvar"
  if command -v jq >/dev/null; then
    jq -r '.results[] | "median \(.median * 1000 | round) ms: \(.command)"' "$work/results.json"
  fi
else
  for old in huge full bare empty; do
    best=
    for _ in $(seq 20); do
      cp "$old.DAT" ZORB#.DAT
      rm -f ZORB#.OLD
      start=$(date +%s%N)
      "$bin/kolvar" >/dev/null </dev/null
      took=$((($(date +%s%N) - start) / 1000))
      if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
    done
    echo "old catalogue $old: best of 20 runs $((best / 1000)).$((best % 1000 / 100)) ms"
  done
fi
cp full.DAT ZORB#.DAT
"$bin/kolvar" >/dev/null </dev/null
cmp -s full.DAT ZORB#.DAT || echo "warning: the merge did not carry every record over" >&2
