#!/usr/bin/env bash
# kolvar in a real 80x25 terminal: the help screen with the closing screen directly below it,
# yellow on blue, and the error screen of a run without ZORB.CNF. Each picture keeps all its
# rows at the end: the shell goes on on the line below the last row that holds text.
source "$BBS_SOURCE_DIR/tests/e2e/common/tmux_session.bash"

start_session "'$bin/kolvar' /I"
wait_for EXIT=
expect_screen help.txt
# Yellow on blue: the picture sets a blue background.
pane -e | grep -Eq '(\[|;)44(m|;)|48;5;4(m|;)' || fail "help screen is not on blue"

start_session "'$bin/kolvar'"
wait_for EXIT=
expect_screen no_directory_list.txt "s|WORK|$(cd "$work" && pwd -P)|"
echo "kolvar screens ok"
