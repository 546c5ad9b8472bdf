#pragma once
// Where a file's description is found: the DESCRIPT.ION and FILES.BBS of its directory, then
// the FILE_ID.DIZ inside the file (catalog/descript_ion.h, catalog/files_bbs.h,
// catalog/file_id_diz.h), the first that has one. Description files are read once per
// directory; one that is not a regular file, is larger than 1 MiB or cannot be read gives
// nothing. Nothing in the file area is ever written.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_record.h"
#include "catalog/description_text.h"
#include "catalog/directory_list.h"

enum class DescriptionSource { descriptIon, filesBbs, fileIdDiz };

struct FoundDescription {
  DescriptionSource source;
  Text text;
};

// The description files of one host directory.
class DirectoryDescriptions {
 public:
  explicit DirectoryDescriptions(std::string hostDirectory);
  // The description of the file `hostName`, listed as `listedName`, in this directory.
  std::optional<FoundDescription> describe(const std::string& hostName,
                                           std::string_view listedName) const;

 private:
  std::string directory_;
  DescriptionTable descriptIon_;
  DescriptionTable filesBbs_;
};

// The descriptions of the records of a scan, by the entries of ZORB.CNF that made them.
class RecordDescriptions {
 public:
  explicit RecordDescriptions(const std::vector<DirectoryEntry>& entries);
  // The description of the file that `record` was made of, if any.
  std::optional<Text> describe(const CatalogRecord& record);

 private:
  struct Directory {
    std::string hostPath;  // "" when the entry names no directory
    // Read at its first record: the description files, and the host name of each listed name
    // by the rule of the listing, from one reading of the directory.
    std::optional<DirectoryDescriptions> files;
    std::map<std::string, std::string, std::less<>> hostNames;
  };
  // By the record's directory columns (the entry padded with ".").
  std::map<Text, Directory, std::less<>> directories_;
};

