# The picture in a terminal with the keys piped in: the keys come from the pipe, the end of
# the pipe ends the key loop, and the terminal's modes come back afterwards.
source "$(dirname "$0")/tmux_session.bash"

INPUT="yé" start_probe picture
wait_for EXIT=
pane | grep -qxF "╔══╗ éü£ ☺♥⌂" || fail "no picture"
keys=$(pane | grep -e '^KEY' -e '^DONE')
[[ "$keys" == $'KEY 79\nKEY 82\nDONE' ]] || fail "keys were: $keys"
[[ $(pane | grep '^EXIT=') == "EXIT=0 MODES=icanon echo" ]] || fail "modes not restored"
echo PASS
