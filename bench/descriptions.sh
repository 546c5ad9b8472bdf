#!/usr/bin/env bash
# Descriptions that come with the files: a plain first run of kolvar (no catalogue, so every
# record is new and looks for a description) over 104 directories and 2500 files, every
# directory with a FILES.BBS that describes half its files and 500 of the files ZIP archives
# with a FILE_ID.DIZ; against the same run over the same names and sizes without descriptions
# (no FILES.BBS but a file of that size under another name, the ZIPs' bytes no archive).
# Given the programs of a build from before the descriptions, the bare area's run with them is
# timed too, the run as it was.
# Wall time: interleaved hyperfine rounds, medians. Needs hyperfine and python3.
# Usage: bench/descriptions.sh [directory of the built programs, default build/default/bin]
#        [rounds, default 10] [directory of the programs of a build before the descriptions]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/interleaved.sh"
bin=$(cd "${1:-build/default/bin}" && pwd)
rounds=${2:-10}
before=${3:+$(cd "$3" && pwd)}
work=$(mktemp -d "${TMPDIR:-/tmp}/descriptions-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# Two areas of 104 directories: 4 of 25 files, 100 of 24, FILES.BBS among them; of the other
# files every fourth a ZIP, up to 500.
python3 - "$work" <<'PY'
import os, sys, zipfile
work = sys.argv[1]
for with_descriptions in (True, False):
    area = os.path.join(work, "DESCRIBED" if with_descriptions else "BARE")
    number = zips = 0
    for d in range(104):
        directory = os.path.join(area, f"DIR{d:03d}")
        os.makedirs(directory)
        lines = []
        for f in range(1, (25 if d < 4 else 24)):
            number += 1
            is_zip = number % 4 == 0 and zips < 500
            zips += is_zip
            name = f"FILE{f:02d}.ZIP" if is_zip else f"FILE{f:02d}.TXT"
            path = os.path.join(directory, name)
            if is_zip:
                diz = f"FILE {number}\r\nA program for packet radio, part {number}\r\n".encode()
                with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
                    archive.writestr("PROGRAM.EXE", b"MZ" + bytes(2000))
                    archive.writestr("FILE_ID.DIZ", diz)
                if not with_descriptions:
                    size = os.path.getsize(path)
                    with open(path, "wb") as bare:
                        bare.write(b"x" * size)
            else:
                with open(path, "wb") as text:
                    text.write(b"x" * 100)
                if f % 2 == 0:
                    lines.append(f"{name} 100 09-14-95 Text number {number} of the area\r\n")
        listing = "".join(lines).encode()
        name = "FILES.BBS" if with_descriptions else "FILES.TXT"
        with open(os.path.join(directory, name), "wb") as files_bbs:
            files_bbs.write(listing if with_descriptions else b"x" * len(listing))
PY
# One data directory; each run's preparation puts its ZORB.CNF in place and removes the
# catalogue, so every run is a first run.
for area in DESCRIBED BARE; do
  {
    printf 'reserved\r\n%s/%s/\r\n' "$work" "$area"
    for d in $(seq 0 103); do printf 'DIR%03d/\r\n' "$d"; done
  } >"$area.CNF"
  cp "$area.CNF" ZORB.CNF
  rm -f ZORB#.DAT
  "$bin/kolvar" >out.log </dev/null
  records=$(grep -c : ZORB#.DAT)
  [ "$records" = 2500 ] || { echo "setup failed: $records records in $area" >&2; exit 1; }
  echo "$area: $(grep -c $':[^\r]' ZORB#.DAT) of 2500 records with a description"
done

names=('without descriptions' 'with descriptions')
commands=()
if [ -n "$before" ]; then
  names+=('the build before, without descriptions')
  commands=(-n 'the build before, without descriptions'
    --prepare "sh -c 'cp BARE.CNF ZORB.CNF && rm -f ZORB#.DAT'" "$before/kolvar")
fi
interleaved "$rounds" 3 "${names[@]}" -- \
  -N --output "$work/out.log" "${commands[@]}" \
  -n 'without descriptions' --prepare "sh -c 'cp BARE.CNF ZORB.CNF && rm -f ZORB#.DAT'" \
  "$bin/kolvar" \
  -n 'with descriptions' --prepare "sh -c 'cp DESCRIBED.CNF ZORB.CNF && rm -f ZORB#.DAT'" \
  "$bin/kolvar"
