#!/usr/bin/env bash
# KOLVAR /N and then KOLVAR /E in a private tmux server of 80x25: program information with an
# accented letter is typed in the terminal, the pane shows the field and the texts, and the
# catalogue holds the letter as its code page 437 byte (é is 0x82).
set -euo pipefail

bin=${BBS_BIN_DIR:?BBS_BIN_DIR names the directory of the built programs}
export LC_ALL=C.UTF-8
work=$(mktemp -d "${TMPDIR:-/tmp}/merge-tmux-XXXXXX")
server=
passed=no
finish() {
  [ -z "$server" ] || tmux -L "$server" kill-server 2>/dev/null || true
  if [ "$passed" = yes ]; then rm -rf "$work"; else echo "test directory kept: $work" >&2; fi
}
trap finish EXIT

fail() {
  echo "FAIL: $1" >&2
  tmux -L "$server" capture-pane -p -t run >&2 || true
  exit 1
}

pane() { tmux -L "$server" capture-pane -p -t run; }

# Waits (at most 10 s) until the pane shows the fixed text $1.
wait_for() {
  for _ in $(seq 100); do
    if pane | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  fail "the pane never showed: $1"
}

# Runs kolvar with the tail $1 in a server of its own; the shell stays to keep the pane.
start_kolvar() {
  [ -z "$server" ] || tmux -L "$server" kill-server 2>/dev/null || true
  server="merge-tmux-$$-$1"
  server=${server//\//}
  tmux -L "$server" -f /dev/null new-session -d -s run -x 80 -y 25 -c "$work" \
    "'$bin/kolvar' $1; echo KOLVAR-ENDED; sleep 600"
}

mkdir -p "$work/AREA/GAMES"
printf 'x' >"$work/AREA/GAMES/A.ZIP"
printf 'xy' >"$work/AREA/GAMES/B.ZIP"
touch -d '1995-09-14 12:00' "$work/AREA/GAMES/A.ZIP" "$work/AREA/GAMES/B.ZIP"
printf 'reserved\r\n%s/AREA/\r\nGAMES/\r\n' "$work" >"$work/ZORB.CNF"
recordA='GAMES/..............A       .ZIP       1  950914:'
recordB='GAMES/..............B       .ZIP       2  950914:'
field=______________________________

# /N over a catalogue that holds only its empty line: both records are asked for.
printf '\r\n' >"$work/ZORB#.DAT"
start_kolvar /N
wait_for "$recordA$field"
tmux -L "$server" send-keys -t run -l 'Café'
wait_for "${recordA}Café${field:4}"
tmux -L "$server" send-keys -t run Enter
wait_for "$recordB$field"
pane | grep -qxF "${recordA}Café" || fail "/N: record A not shown again with its text"
tmux -L "$server" send-keys -t run -l 'Tetris 2'
tmux -L "$server" send-keys -t run Enter
wait_for KOLVAR-ENDED
pane | grep -qxF " ZORB#.DAT file OK!" || fail "/N: no closing screen"
printf '%s\r\n%s\r\n\r\n' "${recordA}Caf"$'\x82' "${recordB}Tetris 2" >"$work/expected"
cmp "$work/ZORB#.DAT" "$work/expected" || fail "/N: catalogue bytes"

# /E: A's text is offered and kept with Enter, B's is replaced.
start_kolvar /E
wait_for "${recordA}Café"
tmux -L "$server" send-keys -t run Enter
wait_for "${recordB}Tetris 2"
tmux -L "$server" send-keys -t run -l 'é'
wait_for "${recordB}é${field:1}"
tmux -L "$server" send-keys -t run Enter
wait_for KOLVAR-ENDED
printf '%s\r\n%s\r\n\r\n' "${recordA}Caf"$'\x82' "${recordB}"$'\x82' >"$work/expected"
cmp "$work/ZORB#.DAT" "$work/expected" || fail "/E: catalogue bytes"

passed=yes
echo "merge_tmux: passed"
