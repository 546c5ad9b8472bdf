# The probe's picture in a real terminal: text, glyphs, colours, the text window, the cursor;
# keys typed in the terminal come back as the console's keys; the picture stays on the
# terminal after the end, with the terminal's modes restored.
source "$(dirname "$0")/tmux_session.bash"

start_probe picture
wait_for READY

expect_screen picture.txt

colours=$(pane -e)
grep -qF $'\e[93m\e[44m Yellow on blue' <<<"$colours" || fail "row 1 not yellow on blue"
grep -qF $'\e[5m\e[97m\e[45m Blinking' <<<"$colours" || fail "row 2 not blinking white on magenta"
[[ $(cursor) == "0 20" ]] || fail "cursor not at row 21, column 1"

# Esc is lone once the escape timeout has passed with nothing behind it.
keys F1 F10 Escape
wait_for "KEY 1B"
keys BSpace Up Down Left Right Home End PageUp PageDown IC DC
keys -l 'é'
# Alt with a key is one extended key (Alt+A, scan code 30), not an Esc.
keys M-a
keys q
wait_for DONE
expected="KEY 00 3B
KEY 00 44
KEY 1B
KEY 08
KEY 00 48
KEY 00 50
KEY 00 4B
KEY 00 4D
KEY 00 47
KEY 00 4F
KEY 00 49
KEY 00 51
KEY 00 52
KEY 00 53
KEY 82
KEY 00 1E
KEY 71"
keys=$(pane | grep '^KEY')
[[ "$keys" == "$expected" ]] || fail "keys were: $keys"

wait_for EXIT=
after=$(pane | grep -B1 '^EXIT=')
[[ "$after" == "$(printf '─%.0s' $(seq 79))"$'\n'"EXIT=0 MODES=icanon echo" ]] ||
  fail "not ended below the kept picture with modes restored: $after"
echo PASS
