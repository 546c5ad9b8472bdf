#pragma once
// Text on its way to the operator's terminal in a cause line or a check line: it may come from
// a file or from a board user, and a control byte in it could retitle the terminal or move its
// cursor, so each is shown escaped.
#include <string>
#include <string_view>

namespace dos_names {

// `text` with every control byte shown as "\x" and two small hex digits (ESC is "\x1b"): C0
// (0x00 to 0x1F), DEL and C1 (0x80 to 0x9F). A C1 byte inside another well-formed UTF-8
// character stays ("Ā" is C4 80); a C1 character that UTF-8 encodes is escaped byte by byte
// (U+009B is "\xc2\x9b"), since a UTF-8 terminal obeys it too. A backslash followed in the
// shown text by an "x" or by another backslash is "\x5c"; every other one, such as those of a
// DOS path, stays. So each "\x" shown begins an escape, and the text can be read back.
std::string escapeControlBytes(std::string_view text);

// Whether `text` holds a control byte that escapeControlBytes would show escaped.
bool holdsControlBytes(std::string_view text);

}  // namespace dos_names
