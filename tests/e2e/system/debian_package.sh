#!/usr/bin/env bash
# The Debian package that cpack makes: the tree it holds, lintian without an error or a
# warning, and its systemd units as systemd reads them. Skipped (status 77) where a tool it
# needs is missing.
set -euo pipefail
for tool in cpack dpkg-deb lintian; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
build="$(cd "$BBS_BIN_DIR/.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/bbs-package-XXXXXX")"
trap 'status=$?; if [ $status -eq 0 ]; then rm -rf "$work"; else echo "test directory kept: $work"; fi' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
package="$(echo "$work/package"/bbs-file-catalog_6.0-*_*.deb)"
test -f "$package" || { echo "no package bbs-file-catalog_6.0-<revision>: $(ls "$work/package")"; exit 1; }

doc=usr/share/doc/bbs-file-catalog
expected="usr/bin/belkun usr/bin/kolvar usr/bin/vostrane
usr/share/man/man1/belkun.1.gz usr/share/man/man1/kolvar.1.gz usr/share/man/man1/vostrane.1.gz
$doc/copyright $doc/changelog.Debian.gz usr/share/lintian/overrides/bbs-file-catalog
$doc/examples/ZORB.CNF $doc/examples/VOSTRANE.PAR $doc/examples/GHEADER.TXT $doc/examples/GEND.TXT
$doc/examples/NHEADER.TXT $doc/examples/NEND.TXT
$doc/examples/bbs-file-catalog.service $doc/examples/bbs-file-catalog.timer"
actual="$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)"
if [ "$actual" != "$(tr ' ' '\n' <<<"$expected" | sort)" ]; then
  echo "the package holds:"; echo "$actual"
  echo "expected:"; tr ' ' '\n' <<<"$expected" | sort
  exit 1
fi

dpkg-deb -x "$package" "$work/root"
grep -qx 'ExecStart=/usr/bin/kolvar' "$work/root/$doc/examples/bbs-file-catalog.service" ||
  { echo "the service does not start /usr/bin/kolvar:"; cat "$work/root/$doc/examples/bbs-file-catalog.service"; exit 1; }
zcat "$work/root/$doc/changelog.Debian.gz" | head -n 1 | grep -q "^bbs-file-catalog ($(dpkg-deb -f "$package" Version))" ||
  { echo "the changelog is not of version $(dpkg-deb -f "$package" Version)"; exit 1; }

# lintian warns that it runs as root, on standard error; its findings go to standard output.
lintian --fail-on error,warning "$package" >"$work/lintian.log" 2>/dev/null ||
  { echo "lintian:"; cat "$work/lintian.log"; exit 1; }
if grep -E '^[EW]:' "$work/lintian.log"; then exit 1; fi

if command -v systemd-analyze >/dev/null; then
  # The commands must exist where the service names them: the units of an install under a
  # prefix of this test, with the same examples.
  cmake --install "$build" --prefix "$work/prefix" >/dev/null
  systemd-analyze verify --man=no "$work/prefix/share/doc/bbs-file-catalog/examples/bbs-file-catalog.service" \
    "$work/prefix/share/doc/bbs-file-catalog/examples/bbs-file-catalog.timer" >"$work/verify.log" 2>&1 ||
    { cat "$work/verify.log"; exit 1; }
  if [ -s "$work/verify.log" ]; then cat "$work/verify.log"; exit 1; fi
else
  echo "systemd-analyze is not installed: the units are not verified"
fi
echo "the Debian package is lintian clean"
