#!/usr/bin/env bash
# KOLVAR /N over a file whose host name is long, listed under its alias: while its question is
# open, row 25 and the terminal's title name the host file; for a record of the same name on the
# host row 25 is blank and the old title is back, and so it is at the end. In an 80x24 terminal, where row 25 cannot show, the title still names the file.
source "$BBS_SOURCE_DIR/tests/e2e/common/tmux_session.bash"

mkdir -p "$work/FILES/UTIL"
printf 'x' >"$work/FILES/UTIL/packet_terminal_setup.txt"
printf 'xy' >"$work/FILES/UTIL/TETRIS.EXE"
touch -d '1995-09-14 12:00' "$work"/FILES/UTIL/*
printf 'reserved\r\nFILES/\r\nUTIL/\r\n' >"$work/ZORB.CNF"
field=______________________________
aliased="UTIL/...............PACKE~OU.TXT       1  950914:$field"
plain="UTIL/...............TETRIS  .EXE       2  950914:$field"
host=FILES/UTIL/packet_terminal_setup.txt

title() { tmux -L "$server" display -p '#{pane_title}'; }
title_is() { [[ "$(title)" == "$1" ]]; }
row_25() { pane | sed -n 25p; }
row_25_is() { [[ "$(row_25)" == "$1" ]]; }

for size in 25 24; do
  printf '\r\n' >"$work/ZORB#.DAT"
  ROWS=$size start_session "printf '\\033]2;the shell\\007'; '$bin/kolvar' /N"
  wait_for "$aliased"
  wait_until "$size rows: the title names $host, not \"$(title)\"" title_is "$host"
  if [[ $size == 25 ]]; then
    wait_until "row 25 is \"$(row_25)\"" row_25_is " $host"
  fi
  keys Enter
  wait_for "$plain"
  wait_until "$size rows: the old title is not back for TETRIS.EXE" title_is "the shell"
  [[ $size == 24 ]] || wait_until "row 25 is not blank for TETRIS.EXE" row_25_is ""
  keys Enter
  wait_for EXIT=0
  title_is "the shell" || fail "$size rows: the title at the end is \"$(title)\""
done

# A host path longer than row 25 keeps its end behind " ...", and the picture above stays.
long=$(printf 'long_%.0s' $(seq 18))name.txt
rm "$work"/FILES/UTIL/*
printf 'x' >"$work/FILES/UTIL/$long"
touch -d '1995-09-14 12:00' "$work/FILES/UTIL/$long"
printf '\r\n' >"$work/ZORB#.DAT"
start_session "'$bin/kolvar' /N"
wait_for "       1  950914:$field"
path="FILES/UTIL/$long"
wait_until "row 25 is \"$(row_25)\"" row_25_is " ...${path:$((${#path} - 76))}"
expect_line 2 "    Make ZORB#.DAT for prg ZORB Version 06* catalogue of the BBS file area"
keys Enter
wait_for EXIT=0
echo "host_name_tmux: passed"
