#pragma once
// The lines of a text file open on a channel, whether they end with CR LF, as the board's
// programs write them, or with LF alone, as an editor here writes them.
#include <deque>
#include <vector>

#include "common/files.h"
#include "common/text.h"

// ReadLine ends a line at CR only: a file with LF line ends comes as pieces that hold the LFs,
// cut every 32767 bytes. Each LF ends a line (a final LF adds no line), and the text after the
// last LF of a cut piece goes on in the next piece. A CR beside an LF belongs to the line end
// (ReadLine keeps a CR after an LF as data), so no line read holds a CR, which would part it
// when it is written and read again. A piece without LF is one line, exactly as ReadLine gives it.
class LineFeedReader {
 public:
  explicit LineFeedReader(Channel channel) : channel_(channel) {}
  // True when no line is left.
  bool atEnd();
  // The next line; past the end it raises as ReadLine does.
  Text next();

 private:
  void fill();
  Channel channel_;
  std::deque<Text> lines_;
  // The last piece was cut right behind an LF: an empty piece now is the CR of that line end.
  bool cutAtLineFeed_ = false;
};

// Every line of the file `name`, read on `channel` and closed again (raises as OpenFile and
// ReadLine do).
std::vector<Text> ReadAllLines(const Text& name, Channel channel);
