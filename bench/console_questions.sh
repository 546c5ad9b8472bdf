#!/usr/bin/env bash
# The bytes that kolvar /N sends to the terminal for each question: an area of 2500 files of
# varied names, sizes and dates (five directories of 500), every question answered with Enter,
# in a tmux pane of 80x25 (or another size). Runs over the first 1, 20, 1250 and 2500 files
# of the area; the difference between two runs leaves out the screens before and after the
# questions:
#   before the screen scrolls  (20 files - 1 file) / 19, the questions on rows 5 to 23
#   once it scrolls            (2500 files - 1250 files) / 1250
# Usage: bench/console_questions.sh [directory of the built programs, default build/default/bin]
#        [pane COLUMNSxROWS, default 80x25]
set -euo pipefail
bin=$(cd "${1:-build/default/bin}" && pwd)
size=${2:-80x25}
work=$(mktemp -d "${TMPDIR:-/tmp}/console-questions-XXXXXX")
server=""
trap '[[ -z $server ]] || tmux -L "$server" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"

# Two areas of five directories of 500 files: `varied` names, sizes and dates, and `numbered`
# files that differ only in their number (as a Linux area's tool_number_N.txt do), whose rows
# differ in few cells, so that drawing a scrolled screen in place competes with scrolling it.
words=(CHESS TETRIS PKZIP UTIL TERM PACKET BAYCOM MODEM GRAPH EDIT FONT SOUND DISK TOOL)
extensions=(ZIP ARJ LZH TXT EXE)
number=0
for d in 0 1 2 3 4; do
  mkdir -p "varied/DIR$d" "numbered/DIR$d"
  for f in $(seq 0 499); do
    word=${words[$(((number * 7) % ${#words[@]}))]}
    file="varied/DIR$d/${word:0:5}$((number % 1000)).${extensions[$((number % 5))]}"
    truncate -s $(((number * 7919) % 250000)) "$file"
    touch -d "1994-01-01 + $((number % 1500)) days" "$file"
    printf '%s' "$number" >"numbered/DIR$d/TOOL$(printf %04d $number).TXT"
    number=$((number + 1))
  done
done
touch -d "1996-05-17 12:00" numbered/DIR*/*

# The bytes the pane receives while /N asks about the first `count` files of area `area`.
questions_bytes() {
  local area=$1 count=$2 d name taken=0
  rm -rf RUN
  {
    printf 'reserved\r\n%s/RUN/\r\n' "$work"
    for d in 0 1 2 3 4; do
      ((taken < count)) || break
      mkdir -p "RUN/DIR$d"
      for name in "$area/DIR$d"/*; do
        ((taken < count)) || break
        ln "$name" "RUN/DIR$d/"
        taken=$((taken + 1))
      done
      printf 'DIR%s/\r\n' "$d"
    done
  } >ZORB.CNF
  printf '\r\n' >"ZORB#.DAT"
  rm -f bytes done
  server=console-questions-$$-$area-$count
  tmux -L "$server" -f /dev/null new-session -d -x "${size%x*}" -y "${size#*x}" -c "$work" \
    "read go; '$bin/kolvar' /N; echo \$? >done; read end"
  tmux -L "$server" pipe-pane -o "cat >$work/bytes"
  tmux -L "$server" send-keys Enter
  # The answers, typed ahead in batches once the first question is asked (the scan before it
  # lets belkun have the terminal, which drops keys typed meanwhile): every question is drawn
  # before its key is read.
  for _ in $(seq 2400); do
    tmux -L "$server" capture-pane -p | grep -q ':______________________________' && break
    sleep 0.05
  done
  local first answers
  for ((first = 1; first <= count; first += 100)); do
    answers=$(for ((n = first; n < first + 100 && n <= count; n++)); do printf 'Tool %d\r' $n; done)
    tmux -L "$server" send-keys -l "$answers"
  done
  for _ in $(seq 2400); do [[ -s done ]] && break; sleep 0.05; done
  tmux -L "$server" kill-server 2>/dev/null || true
  [[ $(cat done 2>/dev/null) == 0 ]] || { echo "kolvar /N over $count files did not end well" >&2; exit 1; }
  [[ $(grep -c ':Tool [0-9]*.$' "ZORB#.DAT") == "$count" ]] ||
    { echo "the catalogue of $count files is not complete" >&2; exit 1; }
  stat -c %s bytes
}

for area in varied numbered; do
  one=$(questions_bytes $area 1)
  twenty=$(questions_bytes $area 20)
  half=$(questions_bytes $area 1250)
  all=$(questions_bytes $area 2500)
  printf '%s area, %s: %d bytes for 1 file, %d for 20, %d for 1250, %d for 2500\n' \
    "$area" "$size" "$one" "$twenty" "$half" "$all"
  printf '  before the screen scrolls  %.1f bytes a file\n' "$(echo "($twenty - $one) / 19" | bc -l)"
  printf '  once it scrolls            %.1f bytes a file\n' "$(echo "($all - $half) / 1250" | bc -l)"
done
