#!/usr/bin/env bash
# The catalogue merge of 2500 scan records against old catalogues of 25,000, 50,000 and 100,000
# lines (the 2500 records carried over with their information, the rest records of files that
# are gone, which the run shows while it reads them and moves to the archive ZORB#.OLD), and
# against one of the 2500 records alone: whole kolvar runs with standard output a file (the
# plain log), interleaved, medians.
# The same run against an old catalogue that holds only its empty line is the baseline: the
# difference is what the merge adds, and per old line it should not grow with the old lines.
# Usage: bench/catalog_merge.sh [directory of the built programs, default build/default/bin]
#        [rounds, default 10]
# With BEFORE set to the directory of another build's programs, its kolvar runs every case in
# the same rounds (head to head), named "before: ...", and the ratios follow.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/interleaved.sh"
bin=$(cd "${1:-build/default/bin}" && pwd)
rounds=${2:-10}
before=${BEFORE:+$(cd "$BEFORE" && pwd)}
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
# 30 characters of information.
"$bin/kolvar" >/dev/null </dev/null
awk 'BEGIN { RS = "\r\n"; ORS = "\r\n" } length($0) { $0 = $0 "Program information of a file." } { print }' \
  ZORB#.DAT >2500.DAT
printf '\r\n' >empty.DAT
for lines in 25000 50000 100000; do
  {
    head -c -2 2500.DAT
    awk -v gone=$((lines - 2500)) 'BEGIN { for (i = 0; i < gone; i++)
      printf "GONE/...............G%07d.ZIP%8d  960517:Program information of a file.\r\n", i, i }'
    printf '\r\n'
  } >$lines.DAT
  [ "$(wc -l <$lines.DAT)" = $((lines + 1)) ] || { echo "setup of $lines.DAT failed" >&2; exit 1; }
done
[ "$(grep -c 'Program information' 2500.DAT)" = 2500 ] || { echo "setup failed" >&2; exit 1; }

cases=("100000 lines:100000" "50000 lines:50000" "25000 lines:25000" "2500 records:2500"
       "empty line only:empty")
before_commands=()
if [ -n "$before" ]; then
  for case in "${cases[@]}"; do
    before_commands+=(-n "before: ${case%%:*}"
                      --prepare "sh -c 'cp ${case##*:}.DAT ZORB#.DAT && rm -f ZORB#.OLD'"
                      "$before/kolvar")
  done
fi
interleaved "$rounds" 3 'empty line only' '100000 lines' -- -N --output "$work/log" \
  "${before_commands[@]}" \
  -n '100000 lines' --prepare "sh -c 'cp 100000.DAT ZORB#.DAT && rm -f ZORB#.OLD'" "$bin/kolvar" \
  -n '50000 lines' --prepare "sh -c 'cp 50000.DAT ZORB#.DAT && rm -f ZORB#.OLD'" "$bin/kolvar" \
  -n '25000 lines' --prepare "sh -c 'cp 25000.DAT ZORB#.DAT && rm -f ZORB#.OLD'" "$bin/kolvar" \
  -n '2500 records' --prepare "sh -c 'cp 2500.DAT ZORB#.DAT && rm -f ZORB#.OLD'" "$bin/kolvar" \
  -n 'empty line only' --prepare "sh -c 'cp empty.DAT ZORB#.DAT && rm -f ZORB#.OLD'" "$bin/kolvar"

base=$(median_of 'empty line only')
for lines in 25000 50000 100000; do
  name="$lines lines"
  awk -v t="$(median_of "$name")" -v b="$base" -v n=$lines -v name="$name" \
    'BEGIN { printf "merge against %s adds %.1f ms: %.2f us an old line\n", name, t - b, 1000 * (t - b) / n }'
done

if [ -n "$before" ]; then
  for case in "${cases[@]}"; do
    name=${case%%:*}
    awk -v a="$(median_of "$name")" -v b="$(median_of "before: $name")" -v n="$name" \
      'BEGIN { printf "%s: %.1f ms, before %.1f ms, ratio %.2f\n", n, a, b, a / b }'
  done
fi

cp 2500.DAT ZORB#.DAT
"$bin/kolvar" >/dev/null </dev/null
cmp -s 2500.DAT ZORB#.DAT || echo "warning: the merge did not carry every record over" >&2
