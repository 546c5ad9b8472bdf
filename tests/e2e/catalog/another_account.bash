# For the tests of what another account than root meets (uid and gid 65534). Needs root, who
# makes the files of both, and setpriv. Sets `work`: bin/ with kolvar and belkun, data/ with
# ZORB.CNF naming AREA/GAMES/ (one file), owned by the other account.
# as_other COMMAND...: runs it as that account in data/, standard input from /dev/null;
# kolvar_says (below) checks how a kolvar run of it ends.
[ "$(id -u)" -eq 0 ] || { echo "skipped: only root can make the files of another account"; exit 77; }
command -v setpriv >/dev/null || { echo "skipped: setpriv is not installed"; exit 77; }
work="$(mktemp -d "${TMPDIR:-/tmp}/bbs-account-XXXXXX")"
trap 'status=$?; chmod -R u+rwx "$work" 2>/dev/null; if [ $status -eq 0 ]; then rm -rf "$work"; else echo "test directory kept: $work"; fi' EXIT

# The programs where the other account may run them (the build tree may be closed to it).
mkdir "$work/bin" "$work/data"
cp "$BBS_BIN_DIR/kolvar" "$BBS_BIN_DIR/belkun" "$work/bin"
mkdir -p "$work/data/AREA/GAMES"
echo "read me" >"$work/data/AREA/GAMES/README.TXT"
printf 'reserved\r\nAREA/\r\nGAMES/\r\n' >"$work/data/ZORB.CNF"
chmod 755 "$work"
chown -R 65534:65534 "$work/data"
as_other() { (cd "$work/data" && setpriv --reuid=65534 --regid=65534 --clear-groups "$@" </dev/null); }
# kolvar_says WHAT STATUS CAUSE [ARGUMENT...]: runs kolvar as that account and ends the test
# unless it exits with STATUS and CAUSE as its only line on standard error.
kolvar_says() {
  local what="$1" expected_status="$2" expected="$3" status=0
  shift 3
  as_other "$work/bin/kolvar" "$@" >/dev/null 2>"$work/error" || status=$?
  if [ "$status" -ne "$expected_status" ] || [ "$(cat "$work/error")" != "$expected" ]; then
    echo "$what: status $status, $(cat "$work/error")"
    exit 1
  fi
}
