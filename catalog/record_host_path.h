#pragma once
// The host file behind a record of the catalogue, for the operator who is asked about it: the
// path prefix and the record's directory entry as ZORB.CNF holds them (the host's bytes,
// however the catalogue spells the entry) and the record's listed name, found by the one rule
// of DOS names (common/file_names.h).
#include <string>
#include <string_view>
#include <vector>

#include "catalog/directory_list.h"
#include "common/text.h"

// The host path of the file that `record` lists, relative to the data directory when the
// prefix is relative; "" when it is the DOS path as written (no alias, no other letter case,
// no directory with a host name of its own), or when no such file is there.
std::string recordHostPath(const std::vector<DirectoryEntry>& directoryList,
                           std::string_view record);

// What shows a host path: row 25 (" " and the path, or " ..." and the path's end when it is
// longer than the row) and the whole line (" " and the path), in code page 437 with "?" for a
// character that it cannot show or that is a control code.
struct HostPathLines {
  Text row;
  Text whole;
};
HostPathLines hostPathLines(std::string_view hostPath);
