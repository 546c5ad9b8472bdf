#!/usr/bin/env bash
# belkun in a directory of 100,000 entries with valid 8.3 names against `ls -f | head -512`,
# both through the shell (whose start-up hyperfine subtracts), in interleaved rounds
# (bench/belkun_ratio.sh); then peak memory. Goal: at most 1.0 times the peer, memory
# bounded by the 512-entry table. The same with 100,000 long names shows what settling their
# aliases costs (one more reading of the directory), and "ZZ*.*", which matches nothing,
# what walking every name costs.
# Usage: bench/belkun_large.sh [directory of the built programs, default build/default/bin]
#        [rounds, default 10]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/belkun_ratio.sh"

bin=$(cd "${1:-build/default/bin}" && pwd)
rounds=${2:-10}
# An 8.3 name in small letters, as most host names are, so that finding the directory needs
# neither an alias nor a reading of its parent.
work="${TMPDIR:-/tmp}/b$$"
rm -rf "$work" && mkdir "$work"
trap 'rm -rf "$work"' EXIT
mkdir "$work/SHORT" "$work/LONG" "$work/EMPTY"
(cd "$work/SHORT" && seq -f 'F%07g.ZIP' 1 100000 | xargs touch)
(cd "$work/LONG" && seq -f 'long file name %06g.text' 1 100000 | tr '\n' '\0' | xargs -0 touch)

export LC_ALL=C
table_head
interleaved 'belkun, 100,000 8.3 names / ls -f \| head -512' "$rounds" 20 sh \
  "$bin/belkun $work/SHORT" "ls -f $work/SHORT | head -512"
interleaved 'belkun, 100,000 long names / ls -f \| head -512' "$rounds" 10 sh \
  "$bin/belkun $work/LONG" "ls -f $work/LONG | head -512"
interleaved 'belkun ZZ*.*, 100,000 long names / ls -f' "$rounds" 10 sh \
  "$bin/belkun '$work/LONG/ZZ*.*'" "ls -f $work/LONG"
echo
for target in EMPTY SHORT LONG 'LONG/ZZ*.*'; do
  /usr/bin/time -v "$bin/belkun" -N "$work/$target" 2>"$work/time.log" >/dev/null
  echo "peak RSS, belkun -N $target: $(grep 'Maximum resident' "$work/time.log" | awk '{print $NF}') kB"
done
