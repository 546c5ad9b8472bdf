#!/usr/bin/env bash
# KOLVAR /N in a 60x20 terminal over 30 files, so that the list passes row 20 and then the
# screen scrolls: the view follows the question, so its row and the whole 30-column field
# (columns 50-79) stay in the pane, and what is typed shows in the field.
source "$BBS_SOURCE_DIR/tests/e2e/common/tmux_session.bash"

mkdir -p "$work/AREA/GAMES"
for number in $(seq 10 39); do printf 'x' >"$work/AREA/GAMES/F$number.ZIP"; done
touch -d '1995-09-14 12:00' "$work"/AREA/GAMES/*
printf 'reserved\r\n%s/AREA/\r\nGAMES/\r\n' "$work" >"$work/ZORB.CNF"
printf '\r\n' >"$work/ZORB#.DAT"
field=______________________________
question() { printf 'F%s     .ZIP       1  950914:%s' "$1" "$2"; }

# The question's row in the pane ends with the field, its typed text and its rest of "_"; with
# a third argument, the cursor is that many cells after the typed text (0: just after it).
expect_question() {
  local number=$1 typed=$2 after=${3:-}
  wait_for "$(question "$number" "$typed${field:${#typed}}")"
  local line row
  line=$(pane | grep -nE "^\.?$(question "$number" "$typed${field:${#typed}}")\$") ||
    fail "F$number: the field does not end the pane's row"
  row=${line%%:*}
  line=${line#*:}
  [[ -z $after ]] || wait_until "F$number: the cursor after \"$typed\"" \
    test "$(cursor)" == "$((${#line} - ${#field} + ${#typed} + after)) $((row - 1))"
}

ROWS=20 COLUMNS=60 start_session "'$bin/kolvar' /N"
expect_question 10 ""
literal 'Chess'
expect_question 10 "Chess" 0
keys Enter
# F11 to F26: the questions go down to row 21 and beyond, past the pane's last row.
for number in $(seq 11 26); do
  expect_question "$number" ""
  keys Enter
done
expect_question 27 ""
literal 'Tetris 2'
expect_question 27 "Tetris 2" 0
keys BSpace
# The field shows the "_" that came back, the cursor after it.
expect_question 27 "Tetris " 1
keys Enter
# Now the screen scrolls with each record: the question stays in view.
for number in $(seq 28 37); do
  expect_question "$number" ""
  keys Enter
done
literal 'Last'
expect_question 38 "Last" 0
keys Escape
wait_for EXIT=0
grep -qa "F10     .ZIP       1  950914:Chess" "$work/ZORB#.DAT" || fail "F10's text is not in the catalogue"
grep -qa "F27     .ZIP       1  950914:Tetris \$" <(tr -d '\r' <"$work/ZORB#.DAT") ||
  fail "F27's text is not in the catalogue"
echo "small_terminal_tmux: passed"
