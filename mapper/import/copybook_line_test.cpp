// The level and data name of the line an administrator points at.
#include "mapper/import/copybook_line.h"

#include <gtest/gtest.h>

#include <string>

namespace copybook {
namespace {

struct LineCase {
  const char* line;
  int level;
  const char* name;
};

// Level 0 and no name: the line starts no data description entry.
const LineCase kLines[] = {
    {"           05  CUST-NAME  PIC X(30).", 5, "CUST-NAME"},
    {" 10 TOTALS.", 10, "TOTALS"},
    {"     05 AMOUNTS OCCURS 12 TIMES.", 5, "AMOUNTS"},
    // The entry's own name, not the one it redefines or a usage before PIC.
    {"           05  EXPORT-CUSTOMER-DATA REDEFINES EXPORT-RECORD-DATA.", 5, "EXPORT-CUSTOMER-DATA"},
    {"           05 AMT COMP-3 PIC S9(5).", 5, "AMT"},
    {"\t05\tTABBED\tPIC X.", 5, "TABBED"},
    {"       01  REC.", 1, "REC"},
    {"           05  FILLER  PIC X(4).", 5, "FILLER"},
    {"           10  COUNT-X  PIC 9(3) VALUE 100.", 10, "COUNT-X"},
    {"               88  IS-OK  VALUE 'Y'.", 88, "IS-OK"},
    // A sequence number in columns 1 to 6 is no level.
    {"000100 01 SEQ-REC.                                                      00010000", 1, "SEQ-REC"},
    {"      * 05 COMMENTED PIC X.", 0, ""},
    {"*05 STARRED PIC X.", 0, ""},
    {"05 COLUMN-ONE PIC X.", 0, ""},
    {"           05  PIC X(4).", 0, ""},
    {"           05  usage comp.", 0, ""},
    {"           05  VALUE 'ABC'.", 0, ""},
    {"           05  REDEFINES X.", 0, ""},
    {"           05  OCCURS 3.", 0, ""},
    {"               VALUE 'ABC'.", 0, ""},
    {"           05", 0, ""},
    {"           05  .", 0, ""},
    {"           00  ZERO-LEVEL.", 0, ""},
    {"", 0, ""},
};

TEST(CopybookLine, LevelAndNameOfEachLine) {
  for (const LineCase& c : kLines) {
    const LineEntry entry = AnalyseCopybookLine(c.line);
    EXPECT_EQ(entry.level, c.level) << '"' << c.line << '"';
    EXPECT_EQ(entry.name, c.name) << '"' << c.line << '"';
  }
}

}  // namespace
}  // namespace copybook
