#pragma once
// The descriptions that come with the files of an area (DESCRIPT.ION, FILES.BBS, FILE_ID.DIZ)
// as program information: the shape of a text, and the table of named descriptions that the
// two description files are read into.
//
// Shape, in this order: a description file that is valid UTF-8 as a whole is converted to
// code page 437 (TextAsCp437), any other is taken as code page 437 bytes; the colour codes
// and escape sequences that BBS packages and ANSI art put into such texts are dropped whole:
//   - ESC [ with its parameter, intermediate and final bytes; ESC ], P, X, ^ or _ with its
//     string up to BEL or ESC \; any other ESC with its intermediate and final bytes;
//   - a colour sequence that lost its ESC: "[0m", or parameters with a semicolon ("[1;33m");
//   - pipe codes |00 to |31 (two decimal digits);
//   - Ctrl-A (byte 1) and the one character after it;
//   - @X and two hexadecimal digits (background, foreground);
// the frame around a text (around each line of a FILE_ID.DIZ) goes: the blanks, controls and
// drawing characters of code page 437 (176-223: shades, lines, blocks) at either end; a line
// left without a letter or digit is frame or art and gives nothing; control characters (0-31
// and 127) become blanks; runs of blanks become one; the text is cut to 30 characters at the
// last blank that keeps at least 20, or hard at 30, and what the cut leaves of a frame at its
// end goes too. A text without a letter or digit then is none.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"

// `text` shaped as program information; empty when it held no letter or digit.
Text shapeDescription(std::string_view text);

// A named line of a description file: the name as written there (quotes taken off) and its
// shaped text, never empty.
struct NamedDescription {
  std::string name;
  Text text;
  bool operator==(const NamedDescription&) const = default;
};
using DescriptionTable = std::vector<NamedDescription>;

// The text of the first line of `table` that names the host name exactly, else of the first
// line naming the host name or the listed 8.3 name in any letter case: on a disk that holds
// both README.TXT and readme.txt each takes its own line.
std::optional<Text> describedAs(const DescriptionTable& table, std::string_view hostName,
                                std::string_view listedName);

// What of a line of a description file is text: all of it, or what stands before its first
// byte 4 (DESCRIPT.ION, whose extended data follows that byte).
enum class LineText { whole, beforeByte4 };

// The lines of a description file, each as much as `text` says: lines end with LF or CR LF, a
// UTF-8 byte order mark at the start is dropped and a Ctrl-Z ends the data, as the board's
// other files have it. `utf8` says whether the texts are to be converted (the lines, as they
// are kept here, are valid UTF-8 together).
struct DescriptionLines {
  std::vector<std::string_view> lines;
  bool utf8 = false;
};
DescriptionLines descriptionLines(std::string_view fileBytes, LineText text);

// A line's leading name: a "quoted long name" (to the next quote), or the bytes up to the
// first blank or tab; `rest` is what follows it. No name when the line starts with a blank or
// a quote is never closed.
struct LeadingName {
  std::string_view name;
  std::string_view rest;
};
std::optional<LeadingName> leadingName(std::string_view line);

// The shaped text of `raw`, a piece of a file whose lines `lines` gave.
Text fileDescription(std::string_view raw, const DescriptionLines& lines);

// The text of a FILE_ID.DIZ (the first bytes of the member): converted when the member is valid
// UTF-8 as a whole, its lines without their codes, those with a letter or digit joined with
// blanks, then shaped.
Text dizDescription(std::string_view memberBytes);
