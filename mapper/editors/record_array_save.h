#pragma once
// The OK step of the record array editor on a Columns grid (the record
// buffer, its Tag the table's TableNo): a new array framed by its two marker
// rows, or the marker rows of an existing one changed. Plain C++ on the grid;
// each save is one transaction, and a failed one leaves the file and the grid
// as they were, with error holding the engine's message.
#include <string>

#include "platform/dbengine/db_engine.h"
#include "platform/grid/grid_model.h"

namespace editors {

enum class OccurrenceRule {
  NoNull,  // every occurrence is present
  Count,   // a column above the array holds the number of occurrences
  NullIs,  // an occurrence is absent when a compare column holds a value
};

// The dialog's fields; rows are rows of the grid as it stands when OK is
// pressed (0: none chosen).
struct RecordArrayFields {
  std::string offset;     // the array's offset in its parent, as typed
  std::string length;     // of one occurrence
  std::string maxOccurs;
  OccurrenceRule rule = OccurrenceRule::NoNull;
  int countRow = 0;       // Count: the row holding the number of occurrences
  std::string value;      // NullIs: the value that marks an absent occurrence
  bool repeat = false;    // NullIs: the value repeats over the compare column
  int compareRow = 0;     // NullIs: the compare column, a member of the array
};

// Makes rows first..last a record array: a start marker row is inserted above
// first and an end marker row below last, both stored with new keys; the
// offsets of the rows directly inside the array (its columns and the start
// markers of arrays nested in it) become relative to the typed offset; SeqNo
// follows the grid order. On success Row is the start marker.
bool CreateRecordArray(grid::GridModel& columns, int repository, int first, int last, const RecordArrayFields& fields,
                       db::DbError* error);

// Writes the fields into the start marker at startRow and the end marker at
// endRow and stores both. A rule that needs no column keeps the cells the
// other rules use. On success Row is the start marker.
bool UpdateRecordArray(grid::GridModel& columns, int repository, int startRow, int endRow,
                       const RecordArrayFields& fields, db::DbError* error);

}  // namespace editors
