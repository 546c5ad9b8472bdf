#!/usr/bin/env bash
# belkun keeps no large buffer on the stack: with a stack limit of 32 KiB it lists a small
# directory, and a large one whose aliases are settled by reading it again, as with any limit.
set -euo pipefail
work="$(mktemp -d "${TMPDIR:-/tmp}/bbs-stack-XXXXXX")"
trap 'status=$?; if [ $status -eq 0 ]; then rm -rf "$work"; else echo "test directory kept: $work"; fi' EXIT
mkdir "$work/small" "$work/large"
echo "read me" >"$work/small/README.TXT"
echo "notes" >"$work/small/release notes.text"
for n in $(seq 1 1100); do : >"$work/large/packet_file_$n.txt"; done

for directory in small large; do
  expected="$(cd "$work/$directory" && "$BBS_BIN_DIR/belkun" '*.*' -N)"
  status=0
  listed="$(cd "$work/$directory" && ulimit -s 32 && "$BBS_BIN_DIR/belkun" '*.*' -N)" || status=$?
  if [ $status -ne 0 ] || [ "$listed" != "$expected" ]; then
    echo "belkun with a 32 KiB stack in the $directory directory: status $status"
    exit 1
  fi
done
echo "belkun lists with a 32 KiB stack"
