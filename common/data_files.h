#pragma once
// What kolvar and vostrane both know of the data directory: the names of its files and the
// columns of a catalogue record.

// The files of the data directory (the current directory of a run), each spelled alike wherever
// it is used, so that deleting one finds it by its name without reading the directory for
// another spelling of it.
inline constexpr const char* kDirectoryListFile = "ZORB.CNF";  // the directories to scan
inline constexpr const char* kListingFile = "BBSZORB.QAL";     // one directory, as listed
inline constexpr const char* kScanFile = "ZORB#.TMP";          // the records of a scan
inline constexpr const char* kCatalogFile = "ZORB#.DAT";       // the catalogue
inline constexpr const char* kArchiveFile = "ZORB#.OLD";       // the texts that left it
inline constexpr const char* kJournalFile = "ZORB#.JNL";       // the texts typed, not yet in it
inline constexpr const char* kLockFile = "ZORB#.LCK";          // one writing kolvar run at a time
inline constexpr const char* kParameterFile = "VOSTRANE.PAR";  // the settings of the lists

// Every file above: a list given one of their names would destroy what it holds.
inline constexpr const char* kDataDirectoryFiles[] = {
    kDirectoryListFile, kListingFile,  kScanFile, kCatalogFile,
    kArchiveFile,       kJournalFile,  kLockFile, kParameterFile};

// A record of ZORB#.TMP and ZORB#.DAT, by fixed columns (1-based): 1-20 the directory entry
// padded with ".", 21-28 base name, 29 ".", 30-32 extension, 33-40 size right-aligned, 41-42
// blanks, 43-48 date YYMMDD, 49 ":", 50-79 program information.
inline constexpr long kDirectoryColumns = 20;
inline constexpr long kRecordSizeColumn = 33;
inline constexpr long kRecordSizeWidth = 8;
inline constexpr long kRecordDateColumn = 43;
// Columns 1-49, through the ":": equal keys mean the same file unchanged.
inline constexpr long kRecordKeyLength = 49;
// The program information behind the key: at most 30 characters.
inline constexpr long kInfoFieldWidth = 30;
