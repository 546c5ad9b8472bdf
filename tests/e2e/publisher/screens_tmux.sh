#!/usr/bin/env bash
# vostrane in a real 80x25 terminal: the frame rows 1, 12, 23 and 24 and the two windows, the
# frame rows in yellow on magenta; and the error screen of a run without VOSTRANE.PAR. Each
# picture keeps all its rows at the end: the shell goes on below the last row with text.
source "$BBS_SOURCE_DIR/tests/e2e/common/tmux_session.bash"

cd "$work"
printf '%s\r\n' ALL.TXT GH.TXT GE.TXT ' All files' HEADING NEW.TXT 7 'New of the last' days '' \
  NH.TXT NE.TXT '' '#' >VOSTRANE.PAR
printf 'Great header\r\n' >GH.TXT
printf 'Great end\r\n' >GE.TXT
printf 'New header\r\n' >NH.TXT
printf 'New end\r\n' >NE.TXT
printf '%s\r\n\r\n' 'GAMES\..............TETRIS  .EXE   12345  491231:Falling blocks' >'ZORB#.DAT'

start_session "'$bin/vostrane'"
wait_for EXIT=
expect_screen lists.txt "s/@TODAY@/$(date +%y%m%d)/"
# tmux repeats no colour that a row carries over, so each frame row names magenta itself.
for number in 1 12 23; do
  pane -e | sed -n "${number}p" | grep -q $'\e\\[[0-9;]*45m' || fail "row $number not on magenta"
done

mkdir "$work/e"
DIR="$work/e" start_session "'$bin/vostrane'"
wait_for EXIT=
expect_screen no_parameters.txt "s|WORK|$(cd "$work/e" && pwd -P)|"
echo "vostrane screens ok"
