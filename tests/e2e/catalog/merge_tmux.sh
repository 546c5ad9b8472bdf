#!/usr/bin/env bash
# KOLVAR /N and then KOLVAR /E in an 80x25 terminal: program information with an accented
# letter is typed in the terminal, the pane shows the field and the texts, and the catalogue
# holds the letter as its code page 437 byte (é is 0x82).
source "$BBS_SOURCE_DIR/tests/e2e/common/tmux_session.bash"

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
start_session "'$bin/kolvar' /N"
wait_for "$recordA$field"
literal 'Café'
wait_for "${recordA}Café${field:4}"
keys Enter
wait_for "$recordB$field"
pane | grep -qxF "${recordA}Café" || fail "/N: record A not shown again with its text"
literal 'Tetris 2'
keys Enter
wait_for EXIT=0
pane | grep -qxF " ZORB#.DAT file OK!" || fail "/N: no closing screen"
printf '%s\r\n%s\r\n\r\n' "${recordA}Caf"$'\x82' "${recordB}Tetris 2" >"$work/expected"
cmp "$work/ZORB#.DAT" "$work/expected" || fail "/N: catalogue bytes"

# /E: A's text is offered and kept with Enter, B's is replaced.
start_session "'$bin/kolvar' /E"
wait_for "${recordA}Café"
keys Enter
wait_for "${recordB}Tetris 2"
literal 'é'
wait_for "${recordB}é${field:1}"
keys Enter
wait_for EXIT=0
printf '%s\r\n%s\r\n\r\n' "${recordA}Caf"$'\x82' "${recordB}"$'\x82' >"$work/expected"
cmp "$work/ZORB#.DAT" "$work/expected" || fail "/E: catalogue bytes"
echo "merge_tmux: passed"
