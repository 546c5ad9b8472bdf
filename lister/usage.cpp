/*
 * Holds the two texts as views of string literals, which last for the whole run.
 */
#include "lister/usage.h"

namespace belkun {

// The 512 and the option letters are typed out here, not derived from entryTableSize or
// readParameters, so a change there needs one here too.
const std::string_view usageText =
    "Usage: belkun [-NSTW] [path]\n"
    "       belkun --resolve path\n"
    "       belkun --send path\n"
    "Lists one directory in fixed 8.3 columns, lines ended by CR LF.\n"
    "  -N  sort by name\n"
    "  -S  sort by size, smallest first\n"
    "  -T  sort by time, newest first\n"
    "  -W  wide form, four entries to a row\n"
    "The path names a directory, or a pattern in one such as C:\\FILES\\*.ZIP;\n"
    "without one the current directory is listed. At most 512 entries.\n"
    "--resolve prints the host file that a DOS path names, --send copies it to\n"
    "standard output (exit status 3: no such file, 4: the path leads out of the\n"
    "current directory's tree).\n"
    "More in the manual page belkun(1).\n";

const std::string_view versionText = "belkun 1.0\n";

}  // namespace belkun
