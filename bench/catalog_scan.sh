#!/usr/bin/env bash
# The directory scan over 104 directories holding 2500 files in all: a whole kolvar run in
# plain mode (standard output a file) against its floor, bench/scan_floor.c, a small C program
# that starts the same 104 lister runs (same pattern, option and redirection into BBSZORB.QAL)
# and reads and deletes each listing, and nothing else; and belkun of one of the directories
# alone, whose 104 runs are the part that no scan can save.
# Wall time: interleaved hyperfine rounds, medians. CPU time of the parent process alone (the
# lister runs left out): `perf stat --no-inherit -e task-clock`, kolvar and the floor
# alternating, medians; the difference over 104 is what kolvar spends a directory beyond the
# floor, and runs over the first directory alone part the start from what each further
# directory costs. The old catalogue holds only its empty line, so the merge adds little.
# Needs hyperfine, python3, cc, and perf (apt-get install linux-perf) for the CPU figures.
# Usage: bench/catalog_scan.sh [directory of the built programs, default build/default/bin]
#        [rounds, default 10]
# With BEFORE set to the directory of another build's programs, its kolvar runs in the same
# rounds (head to head, the same lister for both), and its CPU figures follow.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/interleaved.sh"
bin=$(cd "${1:-build/default/bin}" && pwd)
rounds=${2:-10}
before=${BEFORE:+$(cd "$BEFORE" && pwd)}
work=$(mktemp -d "${TMPDIR:-/tmp}/catalog-scan-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/scan_floor" "$here/scan_floor.c"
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

cp empty.DAT ZORB#.DAT
"$bin/kolvar" >out.log </dev/null
records=$(grep -c : ZORB#.DAT)
[ "$records" = 2500 ] || { echo "setup failed: $records records" >&2; exit 1; }
./scan_floor "$bin/belkun"

before_names=() before_commands=()
if [ -n "$before" ]; then
  before_names=('before: kolvar scan and merge')
  before_commands=(-n 'before: kolvar scan and merge' "$before/kolvar")
fi
interleaved "$rounds" 3 'scan floor' 'kolvar scan and merge' "${before_names[@]}" -- \
  -N --output "$work/out.log" \
  -n 'kolvar scan and merge' --prepare "cp empty.DAT ZORB#.DAT" "$bin/kolvar" \
  "${before_commands[@]}" \
  -n 'scan floor' "./scan_floor $bin/belkun" \
  -n 'belkun of one directory' "$bin/belkun $work/AREA/DIR050/*.* -N"
awk -v one="$(median_of 'belkun of one directory')" -v floor="$(median_of 'scan floor')" \
  'BEGIN { printf "104 belkun runs alone: %.1f ms, %.2f of the floor\n", 104 * one, 104 * one / floor }'

if ! perf stat -e task-clock true >/dev/null 2>&1; then
  echo "no CPU figures: perf stat does not work here (apt-get install linux-perf)"
  exit 0
fi
# The task-clock in ms of one run of the command, its own process only; its output goes to
# out.log, as in the timed runs.
parent_cpu() {
  perf stat -x, --no-inherit -e task-clock -o cpu.csv "$@" >out.log </dev/null
  awk -F, '$3 == "task-clock" { print $1 }' cpu.csv
}
# Each round runs both programs over all 104 directories and over the first one alone: the
# difference is what a directory costs, the one-directory run mostly the start.
cp ZORB.CNF all.CNF
head -3 all.CNF >one.CNF
for _ in $(seq $((rounds * 3))); do
  for list in all one; do
    cp $list.CNF ZORB.CNF
    cp empty.DAT ZORB#.DAT
    parent_cpu "$bin/kolvar" >>kolvar-$list.cpu
    parent_cpu ./scan_floor "$bin/belkun" >>floor-$list.cpu
    if [ -n "$before" ]; then
      cp empty.DAT ZORB#.DAT
      parent_cpu "$before/kolvar" >>before-$list.cpu
    fi
  done
done
cp all.CNF ZORB.CNF
python3 - <<'PY'
import os, statistics
cpu = {name: statistics.median(float(v) for v in open(name + ".cpu"))
       for name in ("kolvar-all", "floor-all", "kolvar-one", "floor-one", "before-all", "before-one")
       if os.path.exists(name + ".cpu")}
runs = sum(1 for _ in open("kolvar-all.cpu"))
floor = 1000 * (cpu["floor-all"] - cpu["floor-one"]) / 103
for build in ("kolvar", "before"):
    if build + "-all" not in cpu:
        continue
    all, one = cpu[build + "-all"], cpu[build + "-one"]
    further = 1000 * (all - one) / 103
    print(f"{build}: CPU of the parent alone, medians of {runs} runs each: {all:.1f} ms, "
          f"floor {cpu['floor-all']:.1f} ms, {1000 * (all - cpu['floor-all']) / 104:.0f} us a "
          f"directory above the floor; one directory: {one:.1f} ms, floor "
          f"{cpu['floor-one']:.1f} ms; each further directory: {further:.0f} us, floor "
          f"{floor:.0f} us, {further - floor:.0f} us above the floor")
PY
