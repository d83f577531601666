/*
 * Writes one grid row to the repository as a single INSERT or UPDATE of a catalog, owner, table,
 * set, column or index. The public procedures differ only in the lambdas they hand to WriteRow:
 * one builds the SQL from the row's cells, and for catalogs and owners a second one refreshes the
 * screen after success. Cells are read through RowValues, which turns them into SQL literals and
 * moves the grid's Col on the way. Catalog and owner writers take one Stamp before anything else,
 * so the stored date and time and the texts shown in the grid agree. Keys must already be in the
 * row when a writer is called.
 */
#include "mapper/writers/row_writers.h"

#include <string>
#include <utility>

#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/repository/date_time_text.h"
#include "mapper/repository/sql_literals.h"
#include "mapper/writers/list_window_hook.h"
#include "mapper/writers/owner_cache.h"
#include "mapper/writers/statement_runner.h"

namespace writers {
namespace {

using detail::CursorKeeper;
using detail::ErrorSlot;
using detail::Result;
using detail::RowRule;

// The static lives inside the function, so it is built on first use and shared by Now and
// SetStampClockForTesting. Returning a reference lets the setter replace it.
StampClock& Clock() {
  static StampClock clock;
  return clock;
}

// Date and time of one moment, so that a row never gets a date of one day and
// a time of the next.
struct Stamp {
  std::string date;
  std::string time;
  std::string listText() const { return date + " " + time; }
};

// An empty std::function tests false, so without a test clock the system's local time is used.
// Time is read once and both texts come from that one value; two readings could fall on either
// side of midnight.
Stamp Now() {
  std::tm when{};
  if (Clock()) {
    when = Clock()();
  } else {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &when);
  }
  return {repo::DateText(when), repo::TimeText(when)};
}

// Adds the outer quotes but doubles none inside, so it suits only the date and time texts. Cell
// contents go through RowValues::Text instead.
std::string Quoted(const std::string& stampText) { return "'" + stampText + "'"; }

// Reads the literals of the current row's cells, moving Col as it goes.
// Key and Number throw repo::NotANumber for a cell that holds no whole number,
// Decimal for one that holds no number.
class RowValues {
 public:
  explicit RowValues(grid::GridModel& grid) : grid_(grid) {}
  // The literal comes back with its own quotes, so callers put it into the statement as it is. For
  // example, O'Neil becomes 'O''Neil', and an empty cell becomes null without quotes.
  std::string Text(int col) {
    grid_.SetCol(col);
    return glbl_SqlStr(grid_);
  }
  // An empty cell gives NULL here, which makes this the reader for optional whole numbers.
  std::string Number(int col) {
    grid_.SetCol(col);
    return glbl_SqlNum(grid_);
  }
  // Offsets, lengths and version numbers may hold a decimal point.
  std::string Decimal(int col) {
    grid_.SetCol(col);
    return glbl_SqlNum(grid_, repo::NumberKind::Decimal);
  }
  std::string Key(int col) {
    grid_.SetCol(col);
    return glbl_SqlKey(grid_.Text());
  }
  // For a cell that needs a rule of its own, as in RefOnlyValue; the caller then sets Col itself.
  grid::GridModel& grid() { return grid_; }

 private:
  grid::GridModel& grid_;
};

// Values joined by ", ".
std::string Joined(const std::vector<std::string>& values) {
  // The separator goes before each value but the first, so {"7", "'A'", "null"} gives "7, 'A',
  // null" and an empty list gives an empty string.
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out += ", ";
    out += values[i];
  }
  return out;
}

// "a = x, b = y": assignments in order.
std::string Assignments(const std::vector<std::pair<const char*, std::string>>& items) {
  // The pairs ("SeqNo", "3") and ("DDDS", "null") give "SeqNo = 3, DDDS = null". Values must
  // already be SQL literals, since nothing is quoted here.
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    out += items[i].first;
    out += " = ";
    out += items[i].second;
  }
  return out;
}

// The common frame of every writer: find the database, build the statement
// (a cell that is no number stops here), run it, then the after-step.
template <typename Build, typename After>
int16_t WriteRow(int repository, grid::GridModel& grid, db::DbError* errorArg, Build build, After after) {
  // Callers may leave out errorArg, which is then null. The steps below write through the slot's
  // reference and need no test of the pointer.
  ErrorSlot slot(errorArg);
  db::DbError& error = slot.get();
  db::Database* database = detail::DatabaseOf(repository, error);
  if (!database) return kNotDone;
  bool ok = false;
  {
    // The keeper's life ends with this block, so Col is back in place before the after-step runs,
    // and also when the catch below returns early.
    CursorKeeper keep(grid);
    RowValues row(grid);
    std::string sql;
    try {
      // All cells are read and checked while the text is being built, so a bad cell in the last
      // position still stops the call before anything reaches the database.
      sql = build(row);
    } catch (const repo::NotANumber& e) {
      detail::SetNotANumber(e.text(), error);
      return kNotDone;
    }
    ok = detail::Run(*database, sql, RowRule::MustChange, error);
  }
  // The after-step runs only for a statement that succeeded, so a failed write leaves the date
  // cells and the owner cache alone. Its own outcome does not change the result returned.
  if (ok) after();
  return Result(ok);
}

// For rows without stamps: the after-step is an empty lambda.
template <typename Build>
int16_t WriteRow(int repository, grid::GridModel& grid, db::DbError* error, Build build) {
  return WriteRow(repository, grid, error, build, [] {});
}

}  // namespace

void SetStampClockForTesting(StampClock clock) { Clock() = std::move(clock); }

}  // namespace writers

using writers::Joined;
using writers::Quoted;
using writers::RowValues;
using writers::Stamp;

int16_t glbl_InsertCatalogRow(int repository, grid::GridModel& grid, db::DbError* error) {
  using namespace lists::catalogs_col;
  // Taken before the statement is built and captured by both lambdas. Created and updated
  // therefore start out equal, in the database and in the grid.
  const Stamp now = writers::Now();
  return writers::WriteRow(
      repository, grid, error,
      [&](RowValues& v) {
        // The cells are read into locals first because each read moves Col; the order of reading
        // also decides which bad cell is reported when there are several.
        const std::string key = v.Key(kDBaseID);
        const std::string name = v.Text(kName);
        const std::string type = v.Text(kType);
        const std::string remarks = v.Text(kRemarks);
        // NodeID 0 stands with its own separator: "name',0 , 'date".
        return "INSERT INTO DBase"
               "(DBaseID,DBaseName,NodeID,DateLastUpdated,TimeCreated,DateCreated,TimeLastUpdated,DBType,Remarks"
               ",Y2K)"
               " VALUES( " +
               key + ", " + name + ",0 " + ", " +
               Joined({Quoted(now.date), Quoted(now.time), Quoted(now.date), Quoted(now.time), type, remarks,
                       "'N'"}) +
               " )";
      },
      [&] {
        // setCell is given the row and column directly, so writing the texts does not disturb the
        // Col that was just restored.
        grid.setCell(grid.Row(), kCreated, now.listText());
        grid.setCell(grid.Row(), kUpdated, now.listText());
      });
}

// DateCreated, TimeCreated, NodeID and Y2K are not in the SET list and keep what the INSERT
// stored.
int16_t glbl_UpdateCatalogRow(int repository, grid::GridModel& grid, db::DbError* error) {
  using namespace lists::catalogs_col;
  const Stamp now = writers::Now();
  return writers::WriteRow(
      repository, grid, error,
      [&](RowValues& v) {
        const std::string name = v.Text(kName);
        const std::string type = v.Text(kType);
        const std::string remarks = v.Text(kRemarks);
        // The key only selects the record. If the cell's key was changed since the row was loaded,
        // the statement addresses a different record.
        const std::string key = v.Key(kDBaseID);
        return "UPDATE DBase SET DBaseName = " + name + ", DateLastUpdated = '" + now.date + "'" +
               ", TimeLastUpdated ='" + now.time + "'" + ", DBType = " + type + ", Remarks = " + remarks +
               " WHERE DBaseID = " + key;
      },
      [&] { grid.setCell(grid.Row(), kUpdated, now.listText()); });
}

// The values go in as key, time, name, description, date, time, date. A column added to or moved
// within the Owner table shifts them, so this list has to change with the table.
int16_t glbl_InsertOwnerRow(int repository, grid::GridModel& grid, db::DbError* error) {
  using namespace lists::owners_col;
  const Stamp now = writers::Now();
  return writers::WriteRow(
      repository, grid, error,
      [&](RowValues& v) {
        // No column list: the values follow the table's physical order.
        return "INSERT INTO Owner VALUES( " +
               Joined({v.Key(kOwnerID), Quoted(now.time), v.Text(kOwnerName), v.Text(kOwnerDesc), Quoted(now.date),
                       Quoted(now.time), Quoted(now.date)}) +
               " )";
      },
      [&] {
        grid.setCell(grid.Row(), kCreated, now.listText());
        grid.setCell(grid.Row(), kUpdated, now.listText());
        // The reload's result is not looked at: the owner is already stored, and the call still
        // reports success if the cache could not be refreshed.
        glbl_LoadOwnerList(repository);
      });
}

int16_t glbl_UpdateOwnerRow(int repository, grid::GridModel& grid, db::DbError* error) {
  using namespace lists::owners_col;
  const Stamp now = writers::Now();
  // Declared outside the lambdas because the build step fills it and the after-step needs it to
  // find the owner in the open lists.
  std::string ownerKey;
  return writers::WriteRow(
      repository, grid, error,
      [&](RowValues& v) {
        const std::string name = v.Text(kOwnerName);
        const std::string desc = v.Text(kOwnerDesc);
        ownerKey = v.Key(kOwnerID);
        return "UPDATE Owner SET TimeLastUpdated = '" + now.time + "'" + ", OwnerName = " + name +
               ", OwnerDesc = " + desc + ", DateLastUpdated = '" + now.date + "'" + " WHERE OwnerID = " + ownerKey;
      },
      [&] {
        grid.setCell(grid.Row(), kUpdated, now.listText());
        const auto id = lists::ParseKey(ownerKey);
        // The cache is reloaded first, whether or not the key parsed. Open lists are touched only
        // when the reload succeeded and there is an id to look for.
        if (glbl_LoadOwnerList(repository) && id) writers::ShowOwnerNameInOpenLists(repository, *id);
      });
}

namespace {

// The comparison is exact and nothing is trimmed: "y", " Y" and an empty cell all give 'N'. The
// stored value is thus one of two letters and not null.
std::string RefOnlyValue(RowValues& v) {
  v.grid().SetCol(lists::tables_col::kRefOnly);
  return v.grid().Text() == "Y" ? "'Y'" : "'N'";
}

}  // namespace

int16_t glbl_InsertTableRow(int repository, grid::GridModel& grid, db::DbError* error) {
  using namespace lists::tables_col;
  return writers::WriteRow(repository, grid, error, [&](RowValues& v) {
    // The values are matched to the column list below by position alone. A new column must be
    // added at the same place in both, or later values land in the wrong columns.
    std::vector<std::string> values;
    values.push_back(v.Key(kTableNo));
    values.push_back(v.Text(kPathName));
    values.push_back(v.Text(kTableName));
    values.push_back(v.Text(kNameType));
    // Read as a decimal because a version such as 2.1 would be refused as a key or a whole number.
    values.push_back(v.Decimal(kVersionNo));
    values.push_back(v.Text(kLeafSegment));
    values.push_back(v.Key(kOwnerID));
    values.push_back(v.Text(kAlias));
    values.push_back(v.Text(kDDDSName));
    values.push_back(v.Text(kRecType));
    values.push_back(v.Text(kTableRemarks));
    values.push_back(v.Text(kSchemaName));
    values.push_back(v.Text(kFileName));
    values.push_back(v.Key(kDBaseID));
    values.push_back(v.Text(kSubschema));
    values.push_back(v.Text(kDBDBDName));
    values.push_back(v.Text(kRecExitMaxLth));  // a text column, although it holds a length
    values.push_back(v.Text(kRecExitName));
    values.push_back(RefOnlyValue(v));
    return "INSERT INTO Tables(TableNo,PathName,TableName,NameType,VersionNo,LeafSegment,OwnerID,Alias,DDDSName,"
           "RecType,TableRemarks,SchemaName,FileName,DBaseID,Subschema,DBDBDName,RecExitMaxLth,RecExitName,RefOnly"
           ") VALUES( " +
           Joined(values) + " )";
  });
}

// DBaseID is left out of the assignments, so an update does not move a table to another catalog,
// whatever that cell holds.
int16_t glbl_UpdateTableRow(int repository, grid::GridModel& grid, db::DbError* error) {
  using namespace lists::tables_col;
  return writers::WriteRow(repository, grid, error, [&](RowValues& v) {
    // Name and value travel as a pair, so the order of these lines is free, unlike in the INSERT.
    std::vector<std::pair<const char*, std::string>> set;
    set.emplace_back("RecExitMaxLth", v.Text(kRecExitMaxLth));
    set.emplace_back("RecExitName", v.Text(kRecExitName));
    set.emplace_back("RefOnly", RefOnlyValue(v));
    set.emplace_back("PathName", v.Text(kPathName));
    set.emplace_back("TableName", v.Text(kTableName));
    set.emplace_back("NameType", v.Text(kNameType));
    set.emplace_back("VersionNo", v.Decimal(kVersionNo));
    set.emplace_back("LeafSegment", v.Text(kLeafSegment));
    set.emplace_back("OwnerID", v.Key(kOwnerID));
    set.emplace_back("Alias", v.Text(kAlias));
    set.emplace_back("DDDSName", v.Text(kDDDSName));
    set.emplace_back("RecType", v.Text(kRecType));
    set.emplace_back("TableRemarks", v.Text(kTableRemarks));
    set.emplace_back("SchemaName", v.Text(kSchemaName));
    set.emplace_back("FileName", v.Text(kFileName));
    set.emplace_back("Subschema", v.Text(kSubschema));
    set.emplace_back("DBDBDName", v.Text(kDBDBDName));
    return "UPDATE Tables SET " + writers::Assignments(set) + " WHERE TableNo = " + v.Key(kTableNo);
  });
}

int16_t glbl_InsertSetRow(int repository, grid::GridModel& grid, db::DbError* errorArg) {
  using namespace lists::sets_col;
  // Only a Tables window's column 2 is a table number.
  const writers::RegisteredListWindow active = writers::ActiveListWindow();
  // A null grid stands for both cases, a window of another kind and a Tables window without a
  // grid, so the single test below covers them.
  grid::GridModel* tablesGrid = active.kind == kKindTables ? active.grid : nullptr;
  // Checked ahead of WriteRow, so without a Tables window the call fails before the database is
  // looked up or a cell is read.
  if (!tablesGrid) {
    writers::detail::ErrorSlot slot(errorArg);
    slot.get() = {db::kErrGeneric, "There is no active Tables window whose table owns the set."};
    return writers::kNotDone;
  }
  return writers::WriteRow(repository, grid, errorArg, [&](RowValues& v) {
    const std::string key = v.Key(kKey);
    const std::string sequence = v.Key(kSequence);
    // The owning table is the one selected in the Tables window; its Col stays at 2.
    tablesGrid->SetCol(lists::tables_col::kTableNo);
    // This key comes from a second grid, but it is read inside the build step, so a table number
    // that is not whole fails the call like a bad cell of the set's own row.
    const std::string tableNo = glbl_SqlKey(tablesGrid->Text());
    return "INSERT INTO Sets VALUES( " +
           Joined({key, sequence, tableNo, v.Text(kRecName), v.Text(kSetName), v.Text(kAlias)}) + " )";
  });
}

// The owning table is not among the assignments, so this works without an active Tables window and
// leaves the set with its table.
int16_t glbl_UpdateSetRow(int repository, grid::GridModel& grid, db::DbError* error) {
  using namespace lists::sets_col;
  return writers::WriteRow(repository, grid, error, [&](RowValues& v) {
    std::vector<std::pair<const char*, std::string>> set;
    set.emplace_back("Sequence", v.Key(kSequence));
    set.emplace_back("RecName", v.Text(kRecName));
    set.emplace_back("SetName", v.Text(kSetName));
    set.emplace_back("Alias", v.Text(kAlias));
    return "UPDATE Sets SET " + writers::Assignments(set) + " WHERE Key = " + v.Key(kKey);
  });
}

int16_t glbl_InsertColumnRow(int repository, grid::GridModel& grid, db::DbError* error) {
  using namespace lists::columns_col;
  return writers::WriteRow(repository, grid, error, [&](RowValues& v) {
    std::vector<std::string> values;
    values.push_back(v.Key(kKey));
    values.push_back(v.Key(kSeqNo));
    // Taken from the grid's Tag and not from a cell, so Col does not move. A Tag that is no whole
    // number stops the insert like a bad cell.
    values.push_back(glbl_SqlKey(grid.Tag()));  // the owning table
    values.push_back(v.Text(kWithConversion));
    values.push_back(v.Text(kColumnName));
    values.push_back(v.Text(kSegName));
    values.push_back(v.Decimal(kLength));
    values.push_back(v.Text(kFieldName));
    values.push_back(v.Decimal(kOffset));
    values.push_back(v.Text(kExitProc));
    values.push_back(v.Text(kNativeDataType));
    values.push_back(v.Text(kNullIs));
    values.push_back(v.Text(kRecRefName));
    values.push_back(v.Text(kElementName));
    values.push_back(v.Text(kRemarks));
    values.push_back(v.Text(kIndexType));
    values.push_back(v.Text(kSQLDataType));
    values.push_back(v.Text(kDDDS));
    values.push_back(v.Text(kDDDSName));
    // Optional: an empty cell is stored as NULL.
    values.push_back(v.Number(kOccursDependCol));
    return "INSERT INTO Columns(Key,SeqNo,TableNo_29,WithConversion,ColumnName,SegName,Length,FieldName,Offset,"
           "ExitProc,NativeDataType,NullIs,RecRefName,ElementName,Remarks,IndexType,SQLDataType,DDDS,DDDSName,"
           "OccursDependCol"
           ") VALUES( " +
           Joined(values) + " )";
  });
}

// TableNo_29 is not assigned and the Tag is not read, so a column stays with the table it was
// inserted under.
int16_t glbl_UpdateColumnRow(int repository, grid::GridModel& grid, db::DbError* error) {
  using namespace lists::columns_col;
  return writers::WriteRow(repository, grid, error, [&](RowValues& v) {
    std::vector<std::pair<const char*, std::string>> set;
    set.emplace_back("SeqNo", v.Key(kSeqNo));
    set.emplace_back("WithConversion", v.Text(kWithConversion));
    set.emplace_back("ColumnName", v.Text(kColumnName));
    set.emplace_back("SegName", v.Text(kSegName));
    set.emplace_back("Length", v.Decimal(kLength));
    set.emplace_back("FieldName", v.Text(kFieldName));
    set.emplace_back("Offset", v.Decimal(kOffset));
    set.emplace_back("ExitProc", v.Text(kExitProc));
    set.emplace_back("NativeDataType", v.Text(kNativeDataType));
    set.emplace_back("NullIs", v.Text(kNullIs));
    set.emplace_back("RecRefName", v.Text(kRecRefName));
    set.emplace_back("ElementName", v.Text(kElementName));
    set.emplace_back("Remarks", v.Text(kRemarks));
    set.emplace_back("IndexType", v.Text(kIndexType));
    set.emplace_back("SQLDataType", v.Text(kSQLDataType));
    set.emplace_back("DDDS", v.Text(kDDDS));
    set.emplace_back("DDDSName", v.Text(kDDDSName));
    set.emplace_back("OccursDependCol", v.Number(kOccursDependCol));
    return "UPDATE Columns SET " + writers::Assignments(set) + " WHERE Key = " + v.Key(kKey);
  });
}

// Other edited cells of the row stay unsaved. Only the name and the key are read, so a bad number
// elsewhere in the row cannot block a rename.
int16_t glbl_UpdateColumnName(int repository, grid::GridModel& grid, db::DbError* error) {
  using namespace lists::columns_col;
  return writers::WriteRow(repository, grid, error, [&](RowValues& v) {
    const std::string name = v.Text(kColumnName);
    return "UPDATE Columns SET ColumnName = " + name + " WHERE Key = " + v.Key(kKey);
  });
}

int16_t glbl_InsertIndexRow(int repository, grid::GridModel& grid, db::DbError* error) {
  using namespace lists::indexes_col;
  return writers::WriteRow(repository, grid, error, [&](RowValues& v) {
    std::vector<std::string> values;
    values.push_back(v.Key(kKey));
    // The owning table comes from the row's own cell, not from the Tag as for columns. Being read
    // with Number, this cell and the owner's may be empty and are then stored as NULL.
    values.push_back(v.Number(kTableKey));
    values.push_back(v.Number(kOwnerID));
    values.push_back(v.Text(kIndexName));
    values.push_back(v.Text(kIndexUnique));
    values.push_back(v.Text(kDDDS));
    values.push_back(v.Text(kDDDSName));
    values.push_back(v.Text(kPCBPrefix));
    values.push_back(v.Text(kRemarks));
    return "INSERT INTO Indexes(Key,TableKey,OwnerID,IndexName,IndexUnique,DDDS,DDDSName,PCBPrefix,Remarks)"
           " VALUES(" +
           Joined(values) + " )";
  });
}

int16_t glbl_UpdateIndexRow(int repository, grid::GridModel& grid, db::DbError* error) {
  using namespace lists::indexes_col;
  return writers::WriteRow(repository, grid, error, [&](RowValues& v) {
    // The first assignment has two blanks after its equals sign.
    const std::string owner = v.Number(kOwnerID);
    std::vector<std::pair<const char*, std::string>> set;
    set.emplace_back("IndexName", v.Text(kIndexName));
    set.emplace_back("IndexUnique", v.Text(kIndexUnique));
    set.emplace_back("DDDS", v.Text(kDDDS));
    set.emplace_back("DDDSName", v.Text(kDDDSName));
    set.emplace_back("PCBPrefix", v.Text(kPCBPrefix));
    set.emplace_back("Remarks", v.Text(kRemarks));
    return "UPDATE Indexes SET OwnerID =  " + owner + ", " + writers::Assignments(set) + " WHERE KEY = " +
           v.Key(kKey);
  });
}
