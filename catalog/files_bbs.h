#pragma once
// FILES.BBS, the file list of the file echoes and the boards, in the forms it comes in:
// - the simple form: the name, blanks, the description;
// - the extended form: the name, the size, the date, the description. A size is taken as one
//   only when a date follows it (digits in two or three groups, split by one of "-", "/" or
//   "."), so a description that begins with a number stays whole;
// - a download count "[n]" in front of the description (before or after size and date) is
//   dropped;
// - a line that begins with a blank, a tab, "+" or "|" continues the description above and
//   adds nothing to it; a line that begins with "-" is a comment, as is an empty one;
// - the name may be a "quoted long name".
// A line without a text gives nothing; of several lines of a name, describedAs takes the one
// spelled as the host name is, else the first.
#include <string_view>

#include "catalog/description_text.h"

DescriptionTable readFilesBbs(std::string_view fileBytes);
