#!/usr/bin/env bash
# Nothing typed is lost, in a terminal: three texts are typed in KOLVAR /N, then the run ends by
# SIGHUP (the terminal closed), SIGINT (Ctrl-C) or kill -9, one row each; the catalogue is still the old
# one, ZORB#.JNL holds the three texts, and the next plain run has all three in ZORB#.DAT. In
# /E an untouched Enter puts nothing in the journal, a changed text does.
source "$BBS_SOURCE_DIR/tests/e2e/common/tmux_session.bash"

mkdir -p "$work/AREA/GAMES"
for name in A B C D; do
  printf '%s' "$name" >"$work/AREA/GAMES/$name.ZIP"
  touch -d '1995-09-14 12:00' "$work/AREA/GAMES/$name.ZIP"
done
printf 'reserved\r\n%s/AREA/\r\nGAMES/\r\n' "$work" >"$work/ZORB.CNF"
record() { printf 'GAMES/..............%s       .ZIP       1  950914:' "$1"; }
field=______________________________
texts=(Alpha Bravo Charlie)
printf '%s\r\n' "$(record A)" "$(record B)" "$(record C)" "$(record D)" "" >"$work/bare"
printf '%s\r\n' "$(record A)Alpha" "$(record B)Bravo" "$(record C)Charlie" "$(record D)" "" \
  >"$work/typed"

# type_texts: answers the first three questions; the fourth shows only once the third text is
# in the journal.
type_texts() {
  local names=(A B C D)
  for i in 0 1 2; do
    wait_for "$(record "${names[$i]}")$field"
    literal "${texts[$i]}"
    keys Enter
  done
  wait_for "$(record D)$field"
}

# after_signal <exit status> <cause line, empty for none>
after_signal() {
  wait_for "EXIT=$1"
  [[ "$(cat "$work/err")" == "$2" ]] || fail "cause line: $(cat "$work/err")"
  cmp -s "$work/ZORB#.DAT" "$work/bare" || fail "the catalogue changed"
  [[ "$(cut -c 50- "$work/ZORB#.JNL" | tr -d '\r')" == $'Alpha\nBravo\nCharlie' ]] ||
    fail "ZORB#.JNL: $(cat -A "$work/ZORB#.JNL")"
  (cd "$work" && "$bin/kolvar" >/dev/null) || fail "the next run failed"
  cmp -s "$work/ZORB#.DAT" "$work/typed" || fail "the next run: $(cat -A "$work/ZORB#.DAT")"
  [[ ! -e "$work/ZORB#.JNL" ]] || fail "ZORB#.JNL stays after the next run"
}

waiting="kolvar: %s: 3 typed texts wait in ZORB#.JNL for the next run"
for row in HUP INT KILL; do
  cp "$work/bare" "$work/ZORB#.DAT"
  start_session "'$bin/kolvar' /N 2>'$work/err'"
  type_texts
  case $row in
    HUP) kill -HUP "$(program_pid kolvar)" && after_signal 129 "$(printf "$waiting" SIGHUP)" ;;
    INT) kill -INT "$(program_pid kolvar)" && after_signal 130 "$(printf "$waiting" SIGINT)" ;;
    KILL) kill -KILL "$(program_pid kolvar)" && after_signal 137 "" ;;
  esac
done

# /E: A untouched, B changed; killed while C is offered.
start_session "'$bin/kolvar' /E 2>'$work/err'"
wait_for "$(record A)Alpha"
keys Enter
wait_for "$(record B)Bravo"
literal 'Bravo two'
keys Enter
wait_for "$(record C)Charlie"
kill -KILL "$(program_pid kolvar)"
wait_for "EXIT=137"
[[ "$(cat "$work/ZORB#.JNL")" == "$(record B)Bravo two"$'\r' ]] ||
  fail "/E: ZORB#.JNL: $(cat -A "$work/ZORB#.JNL")"
echo "typed_texts_survive_tmux: passed"
