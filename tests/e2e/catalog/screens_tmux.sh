#!/usr/bin/env bash
# kolvar in a real 80x25 terminal: the help screen with the closing screen directly below it,
# yellow on blue, and the error screen of a run without ZORB.CNF.
set -euo pipefail
kolvar="$BBS_BIN_DIR/kolvar"
work="$(mktemp -d "${TMPDIR:-/tmp}/bbs-kolvar-tmux-XXXXXX")"
socket=""
runs=0
cleanup() {
  status=$?
  [ -z "$socket" ] || tmux -L "$socket" kill-server 2>/dev/null || true
  if [ $status -eq 0 ]; then rm -rf "$work"; else echo "test directory kept: $work"; fi
}
trap cleanup EXIT

# Runs kolvar with the arguments given in a fresh 80x25 session of a private server and waits
# until it has ended.
run_in_terminal() {
  [ -z "$socket" ] || tmux -L "$socket" kill-server 2>/dev/null || true
  runs=$((runs + 1))
  socket="kolvar-screens-$$-$runs"
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -s screens \
    "cd '$work' && '$kolvar' $*; tmux -L '$socket' wait-for -S ended; sleep 60"
  timeout 20 tmux -L "$socket" wait-for ended
}

# The pane and its history from the top of the picture (the program ends with the cursor
# below the picture, which may scroll it into the history), trailing blanks removed.
picture() {
  tmux -L "$socket" capture-pane -p -S -25 -t screens | sed 's/ *$//' | awk 'NF || seen { seen = 1; print }'
}

expect_rows() {
  local count="$1" expected="$2" actual
  actual="$(picture | head -n "$count")"
  if [ "$actual" != "$expected" ]; then
    echo "screen differs; expected:"; echo "$expected"; echo "actual:"; echo "$actual"
    exit 1
  fi
}

rule="$(printf '═%.0s' $(seq 79))"

run_in_terminal /I
sign_off="$(picture | sed -n 8p)"
credit="$(picture | sed -n 10p)"
case "$credit" in " KOLVAR Version 6.0 for KELBRIN "*) ;; *) echo "banner: '$credit'"; exit 1 ;; esac
expect_rows 12 "$rule
 This program make information for YAPP files in KELBRIN
 Cmd>ZORB prg*(enter)
 Edit ZORB#.CNF file for your system
 Put KOLVAR.EXE program at KELBRIN dir
 Put BELKUN.EXE program at KELBRIN dir
 Put ZORB.EXE program at Directory \\PG and set SERVER +ZORB
$sign_off
$rule
$credit
 KOLVAR /N /E /I /K  Type KOLVAR /I for Help info
$rule"
[ -n "$sign_off" ] || { echo "no sign-off line"; exit 1; }
# Yellow on blue: the picture sets a blue background.
tmux -L "$socket" capture-pane -pe -S -25 -t screens | grep -Eq '(\[|;)44(m|;)|48;5;4(m|;)' ||
  { echo "help screen is not on blue"; exit 1; }

run_in_terminal
expect_rows 1 " File not found !!"
echo "kolvar screens ok"
