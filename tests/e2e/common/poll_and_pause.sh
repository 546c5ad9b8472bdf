# PollKey with nothing typed answers at once with no key; a key typed during PauseOrKey ends
# the pause and is then read.
source "$(dirname "$0")/tmux_session.bash"

start_probe poll
wait_for READY
expect_line 1 "POLL EMPTY"
keys q
wait_for EXIT=0

start_probe pause 60
wait_for PAUSING
keys x
wait_for READY
expect_line 2 "PAUSED"
keys q
wait_for DONE
[[ $(pane | grep '^KEY' | head -1) == "KEY 78" ]] || fail "the key that ended the pause was lost"
echo PASS
