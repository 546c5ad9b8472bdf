#!/usr/bin/env bash
# belkun in a directory of 100,000 entries: time and peak memory. "*.*" stops after the
# first 512 entries; "ZZ*.*" matches nothing, so the search walks every name and makes
# every alias (all names are long).
# Usage: bench/belkun_large.sh [directory of the built programs, default build/default/bin]
set -euo pipefail

bin=$(cd "${1:-build/default/bin}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/belkun-large-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/big"
(cd "$work/big" && seq -f 'long file name %06g.text' 1 100000 | tr '\n' '\0' | xargs -0 touch)

hyperfine --warmup 2 --runs 20 -N --export-markdown "$work/result.md" \
  -n 'belkun, all entries (first 512 kept)' "$bin/belkun $work/big" \
  -n 'belkun -N, pattern matching nothing' "$bin/belkun -N $work/big/ZZ*.*"
cat "$work/result.md"
for pattern in '' 'ZZ*.*'; do
  /usr/bin/time -v "$bin/belkun" -N "$work/big/$pattern" 2>"$work/time.log" >/dev/null
  echo "peak RSS, pattern '${pattern:-*.*}': $(grep 'Maximum resident' "$work/time.log" | awk '{print $NF}') kB"
done
