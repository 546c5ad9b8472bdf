#pragma once
// Reading the line files of the catalogue (ZORB#.TMP, ZORB#.DAT, ZORB#.OLD): lines end with
// CR LF as kolvar writes them, or with LF alone as an editor here writes them.
#include <vector>

#include "catalog/catalog_record.h"
#include "common/files.h"
#include "common/text.h"

// Gathers the lines of a file from the pieces ReadLine returns. ReadLine ends a line at CR only,
// so a file with LF line ends comes back as pieces that hold LFs and that are cut every 32767
// bytes: each LF ends a line (a CR before or after it goes with it), and the text after the
// last LF of a cut piece goes on in the next piece. A piece without LF that follows no cut piece is one
// line, as it always was.
class LineFeedSplitter {
 public:
  void add(Text piece);
  // The lines so far, and the unfinished one at the end of the file.
  std::vector<CatalogRecord> finish();

 private:
  std::vector<CatalogRecord> lines_;
  Text pending_;
  bool continuing_ = false;
};

// Every line of the file `name`, read on `channel` and closed again (raises as OpenFile and
// ReadLine do).
std::vector<CatalogRecord> readCatalogueFile(const Text& name, Channel channel);
