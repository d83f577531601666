#pragma once
// FD_ImportCopybook: the columns of a COBOL copybook into the table selected
// in the active Tables window, through that table's Columns window (opened
// or brought forward). The copybook is parsed and laid out by the parser
// library, the administrator chooses one level-01 record when it holds
// several, and the rows are written (copybook_columns.h) after the table's
// columns were deleted (replace) or after them (append).
//
// The whole import is one repository transaction: a failure of the parser
// library, of a key or of a row writer takes back everything it wrote and
// refills the Columns window from the repository; a stop the administrator
// chose (the 250-column question, W0002, a cancelled record choice) and
// W0013 keep what was written so far.
#include <string>

// Arguments, in order:
//   path           the copybook file
//   replace        -1: the table's columns are deleted first; 0: appended after them
//   offsetOption   -2: after the existing columns (Calculate Starting Offset);
//                  -1: no base; 0 or more: a base offset (when appending)
//   sourceName     segment (HSK, RB/K NEP, S2K) or record (IDMS) name; may be empty
//   selectedLevel  level of the one structure to import; 0: the whole copybook
//   selectedName   its data name, as written
//   keepRow        -1: the Columns window's current row stays; 0: the first new row becomes current
//   groupItems     -1: group items become columns too
//   occursMode     0 record arrays, 1 each occurrence expanded, 2 the first occurrence only
// -1 when the import ran to its end, the administrator's stops included
// ("Import complete" in the status line, the Columns window active); 0 when
// nothing was imported: a library or repository failure (its message shown)
// or a copybook that gives no column (W0019). Throws cobparser::LoadError,
// after taking back what it wrote, when the parser library cannot be loaded.
int FD_ImportCopybook(const std::string& path, int replace, int offsetOption, const std::string& sourceName,
                      int selectedLevel, const std::string& selectedName, int keepRow, int groupItems,
                      int occursMode);
