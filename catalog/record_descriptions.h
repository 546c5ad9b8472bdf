#pragma once
// Where a file's description is found: the DESCRIPT.ION and FILES.BBS of its directory, then
// the FILE_ID.DIZ inside the file (catalog/descript_ion.h, catalog/files_bbs.h,
// catalog/file_id_diz.h), the first that has one. Description files are read once per
// directory; one that is not a regular file, is larger than 1 MiB or cannot be read gives
// nothing, and so does a description file or archive reached through a link that leads out of
// the file area (catalog/area_directory.h). Nothing in the file area is ever written.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/area_directory.h"
#include "catalog/catalog_record.h"
#include "catalog/description_text.h"
#include "catalog/directory_list.h"

enum class DescriptionSource { descriptIon, filesBbs, fileIdDiz };

struct FoundDescription {
  DescriptionSource source;
  Text text;
};

struct ExaminedFile {
  std::optional<FoundDescription> description;
  bool leadsOut;
};

// The description files of one directory of the file area.
class DirectoryDescriptions {
 public:
  explicit DirectoryDescriptions(AreaDirectory directory);
  // The description of the file `hostName`, listed as `listedName`, in this directory.
  std::optional<FoundDescription> describe(const std::string& hostName,
                                           std::string_view listedName) const;
  // For the check, from one opening of the file: its description, and whether it is a link
  // that leads out of the file area.
  ExaminedFile examine(const std::string& hostName, std::string_view listedName) const;
  // The description files ("DESCRIPT.ION", "FILES.BBS") that are such links.
  const std::vector<std::string>& descriptionFilesOut() const { return descriptionFilesOut_; }

 private:
  std::optional<FoundDescription> describedInFiles(const std::string& hostName,
                                                   std::string_view listedName) const;
  // The FILE_ID.DIZ of `file`, when it opened.
  static std::optional<FoundDescription> describedInside(const dos_names::BeneathFile& file);
  // The bytes of the description file `name` (any letter case); none when it is not there,
  // not a regular file, too large, not readable or out of the area.
  std::string descriptionFile(const std::string& name);

  AreaDirectory directory_;
  std::vector<std::string> descriptionFilesOut_;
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
  FileArea area_;
  // By the record's directory columns (the entry padded with ".").
  std::map<Text, Directory, std::less<>> directories_;
};

