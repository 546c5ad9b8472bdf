#!/usr/bin/env bash
# vostrane in a real 80x25 terminal: the frame rows 1, 12, 23 and 24 and the two windows.
set -euo pipefail
bin="${BBS_BIN_DIR:?}"
work="$(mktemp -d "${TMPDIR:-/tmp}/bbs-vostrane-tmux-XXXXXX")"
server="vostrane-$$"
cleanup() {
  status=$?
  tmux -L "$server" kill-server 2>/dev/null || true
  if [ $status -eq 0 ]; then rm -rf "$work"; else echo "test directory kept: $work"; fi
}
trap cleanup EXIT

cd "$work"
printf '%s\r\n' ALL.TXT GH.TXT GE.TXT ' All files' HEADING NEW.TXT 7 'New of the last' days '' \
  NH.TXT NE.TXT '' '#' >VOSTRANE.PAR
printf 'Great header\r\n' >GH.TXT
printf 'Great end\r\n' >GE.TXT
printf 'New header\r\n' >NH.TXT
printf 'New end\r\n' >NE.TXT
record='GAMES\..............TETRIS  .EXE   12345  491231:Falling blocks'
printf '%s\r\n\r\n' "$record" >'ZORB#.DAT'

tmux -L "$server" -f /dev/null new-session -d -x 80 -y 25 \
  "'$bin/vostrane'; touch '$work/finished'; sleep 60"
for _ in $(seq 1 100); do
  [ -e "$work/finished" ] && break
  sleep 0.1
done
[ -e "$work/finished" ] || { echo "vostrane did not finish"; exit 1; }
# At its end the program puts the cursor below the 25-row picture, which scrolls the terminal
# by one row: the picture is the 25 rows above the last one, history included.
tmux -L "$server" capture-pane -p -N -S - -E - | tail -n 26 | head -n 25 >screen.txt

frame=$(printf '═%.0s' $(seq 1 80))
expect_row() {
  local number=$1 text=$2
  local actual
  actual="$(sed -n "${number}p" screen.txt | sed 's/ *$//')"
  if [ "$actual" != "$text" ]; then
    echo "row $number: '$actual'"
    echo "expected: '$text'"
    cat screen.txt
    exit 1
  fi
}
expect_row 1 "$(printf '═%.0s' $(seq 1 14)) Make file : ALL.TXT$(printf '═%.0s' $(seq 1 46))"
expect_row 2 "Great header"
expect_row 7 "$record"
expect_row 10 "Great end"
expect_row 12 "$(printf '═%.0s' $(seq 1 14)) Make file : NEW.TXT$(printf '═%.0s' $(seq 1 46))"
expect_row 13 "New header"
expect_row 14 "New of the last 7 days"
expect_row 21 "New end"
expect_row 22 ""
expect_row 23 "$frame"
expect_row 24 "         VOSTRANE  Version 1.0 - BBS file lists"

# The frame rows in yellow on magenta (tmux repeats no colour that a row carries over).
tmux -L "$server" capture-pane -p -e -S - -E - | tail -n 26 | head -n 25 >colours.txt
for number in 1 12 23; do
  sed -n "${number}p" colours.txt | grep -q $'\e\\[[0-9;]*45m' ||
    { echo "row $number not on magenta"; exit 1; }
done
echo "frame rows as expected"
