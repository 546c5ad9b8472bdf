#pragma once
// The lines of a text file, by the one line-end rule of every file the programs read.
//
// The first line end of a file decides how it is read. When it is a CR (CR LF, as the board's
// programs write, or CR alone), lines end at CR LF and at CR alone, and an LF is data: it stays
// in the line and is written back as it stood. When it is an LF alone, as an editor here writes,
// lines end at LF and a CR is dropped. So no line holds a CR, and every line, written back with
// CR LF, reads back the same (unless an LF in the first line makes the file read as one of LF
// line ends). In both, NUL bytes are dropped, a Ctrl-Z ends the file's data (in the files that
// only these programs write, it is dropped as a NUL is, or kept in its line, and the data goes
// on), and a UTF-8
// byte-order mark at the start of the file is passed over. A line has no length limit. Nothing
// is read beyond the line asked for (a CR waits for the byte after it), so a pipe reads as a
// file does.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "common/text.h"

// The byte that ends a file's data: what follows it is never read.
inline constexpr char kCtrlZ = 0x1A;

// What a Ctrl-Z byte is: the end of the data, as the board's other programs read it, or, in a
// file that only these programs write, a byte dropped as a NUL is, or one kept in its line for
// the reader to judge.
enum class CtrlZ { endsTheData, dropped, kept };

class LineReader {
 public:
  // Puts up to `room` next bytes of the file at `into` and returns how many, 0 at its end.
  using Source = std::function<std::size_t(char* into, std::size_t room)>;

  explicit LineReader(Source read, CtrlZ ctrlZ = CtrlZ::endsTheData)
      : read_(std::move(read)), ctrlZ_(ctrlZ) {}

  // True when no further byte can be delivered: the file has ended, or a Ctrl-Z comes next.
  bool atEnd();
  // The next line without its line end; the empty text once atEnd is true. Both raise what the
  // source raises.
  Text next();
  // Whether the line next() gave last ended with a line end: only a last line that the end of
  // the data cut off did not.
  bool lineEnded() const { return lineEnded_; }

 private:
  enum class LineEnds { undecided, carriageReturn, lineFeed };

  // Makes sure `count` bytes from the position are buffered; false when the data ends before.
  bool have(std::size_t count) { return buffer_.size() - position_ >= count || fill(count); }
  bool fill(std::size_t count);
  void passByteOrderMark();
  void endData();
  std::string_view specials() const;

  Source read_;
  CtrlZ ctrlZ_;
  bool lineEnded_ = false;
  std::string buffer_;
  std::unique_ptr<char[]> block_;
  std::size_t position_ = 0;
  bool dataEnded_ = false;
  bool atStart_ = true;
  LineEnds ends_ = LineEnds::undecided;
};
