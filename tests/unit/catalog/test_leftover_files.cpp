// The names of the temporary files that killed runs leave, and nothing else.
#include "catalog/leftover_files.h"

#include <gtest/gtest.h>

namespace {

TEST(LeftoverFiles, OnlyTheTemporariesOfTheCatalogueAndTheArchive) {
  for (const char* name : {"ZORB#.DAT.tmp-123-0", "zorb#.dat.tmp-9-17", "ZORB#.OLD.tmp-4242-3"}) {
    EXPECT_TRUE(isLeftoverTemporary(name)) << name;
  }
  for (const char* name : {"ZORB#.DAT", "ZORB#.OLD", "ZORB#.TMP", "ZORB#.LCK", "ZORB#.DAT.tmp-",
                           "ZORB#.DAT.tmp-12", "ZORB#.DAT.tmp-12-", "ZORB#.DAT.tmp-1x-2",
                           "ZORB#.DAT.tmp-1-2-3", "VOSTRANE.PAR.tmp-1-2", "ZORB#.TMP.tmp-1-2"}) {
    EXPECT_FALSE(isLeftoverTemporary(name)) << name;
  }
}

}  // namespace
