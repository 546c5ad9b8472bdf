#!/usr/bin/env bash
# belkun of a directory with 512 entries against `LC_ALL=C ls -l` of the same directory, and
# belkun of an empty directory against /bin/true, whole process, no shell in between, in
# interleaved hyperfine rounds (bench/belkun_ratio.sh). Half the names of the 512 are long,
# so half the entries get aliases. Goals: at most 0.5 and 1.3 times the peer.
# Usage: bench/belkun_vs_ls.sh [directory of the built programs, default build/default/bin]
#        [rounds, default 10]
# With BEFORE set to the directory of another build's programs, a third row sets belkun of the
# 512 entries against that build's belkun, head to head.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/belkun_ratio.sh"

bin=$(cd "${1:-build/default/bin}" && pwd)
rounds=${2:-10}
before=${BEFORE:+$(cd "$BEFORE" && pwd)}
# An 8.3 name in small letters, as most host names are, so that finding the directory needs
# neither an alias nor a reading of its parent.
work="${TMPDIR:-/tmp}/b$$"
rm -rf "$work" && mkdir "$work"
trap 'rm -rf "$work"' EXIT
mkdir "$work/AREA" "$work/EMPTY"
cd "$work/AREA"
for i in $(seq 1 255); do
  printf '%*s' "$i" '' >"FILE$i.ZIP"
  printf 'x' >"a long file name $i.text"
done
mkdir SUBDIR
cd "$work"

export LC_ALL=C
table_head
interleaved 'belkun -N, 512 entries / ls -l' "$rounds" 50 none "$bin/belkun -N $work/AREA" "ls -l $work/AREA"
interleaved 'belkun, empty directory / /bin/true' "$rounds" 100 none "$bin/belkun $work/EMPTY" "/bin/true"
if [ -n "$before" ]; then
  interleaved 'belkun -N, 512 entries / the build before' "$rounds" 50 none \
    "$bin/belkun -N $work/AREA" "$before/belkun -N $work/AREA"
fi
