#!/usr/bin/env python3
# Writes the seeds of the FILE_ID.DIZ fuzz target: small real archives, each with a FILE_ID.DIZ
# among other members, in the formats the standard library can write. Run from the project root;
# the seeds are committed under tests/fuzz/corpus/file_id_diz/. Beside them, packed_header.7z and
# stored_header.7z (a FILE_ID.DIZ and three empty members) were written by libarchive's 7z
# writer, with LZMA and with "copy", which the standard library cannot write.
import io
import tarfile
import zipfile

DIZ = b"CHESS 3.1\r\n\r\nChess for two players, with a 3D board\r\n"
OTHER = b"MZ\x90\x00" + bytes(range(64))
target = "tests/fuzz/corpus/file_id_diz/"


def zip_seed(name, compression, members):
    with zipfile.ZipFile(target + name, "w", compression) as archive:
        for member, data in members:
            archive.writestr(zipfile.ZipInfo(member, (1995, 9, 14, 12, 0, 0)), data,
                             compress_type=compression)


def tar_seed(name, mode, members=(("CHESS.EXE", OTHER), ("file_id.diz", DIZ))):
    with tarfile.open(target + name, mode) as archive:
        for member, data in members:
            info = tarfile.TarInfo(member)
            info.size = len(data)
            info.mtime = 811080000
            archive.addfile(info, io.BytesIO(data))


zip_seed("stored.zip", zipfile.ZIP_STORED, [("CHESS.EXE", OTHER), ("FILE_ID.DIZ", DIZ)])
zip_seed("deflated.zip", zipfile.ZIP_DEFLATED, [("FILE_ID.DIZ", DIZ), ("CHESS.EXE", OTHER)])
zip_seed("no_diz.zip", zipfile.ZIP_STORED, [("README.TXT", b"read me\r\n")])
tar_seed("plain.tar", "w")
tar_seed("gzip.tar.gz", "w:gz")
tar_seed("xz.tar.xz", "w:xz")
# 64 MiB of zeros in front of the FILE_ID.DIZ, in 300 bytes: more than the reader unpacks.
tar_seed("zeros_first.tar.bz2", "w:bz2", [("ZEROS.DAT", bytes(64 << 20)), ("file_id.diz", DIZ)])
with open(target + "not_an_archive.txt", "wb") as plain:
    plain.write(b"FILE_ID.DIZ is not in here\r\n")
