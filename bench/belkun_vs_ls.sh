#!/usr/bin/env bash
# belkun of a directory with 512 entries against ls -l of the same directory, whole process,
# side by side in one hyperfine run. Half the names are long, so half the entries get aliases.
# Usage: bench/belkun_vs_ls.sh [directory of the built programs, default build/default/bin]
set -euo pipefail

bin=$(cd "${1:-build/default/bin}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/belkun-vs-ls-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/area"
cd "$work/area"
for i in $(seq 1 255); do
  printf '%*s' "$i" '' >"FILE$i.ZIP"
  printf 'x' >"a long file name $i.text"
done
mkdir SUBDIR
cd "$work"

hyperfine --warmup 5 --runs 200 -N --export-markdown "$work/result.md" \
  -n 'belkun -N (512 entries)' "$bin/belkun -N $work/area" \
  -n 'ls -l (512 entries)' "ls -l $work/area"
cat "$work/result.md"
