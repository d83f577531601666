/*
 * Runs the grid fillers on fake query results and checks which cell each field lands in. tagged()
 * builds a result whose texts name their own field and row, so a swapped column shows up as a
 * wrong text. A filler takes the snapshot over, so a bool held outside it records the closing. The
 * Sets tests go one level higher: a fake database answers statements by their exact text and logs
 * what it was sent, so the query is checked along with the grid.
 */
#include "mapper/lists/grid_fillers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "mapper/lists/fake_snapshot.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"

namespace lists {
namespace {

using grid::GridModel;
using testing::FakeRow;
using testing::FakeSnapshot;

// A result whose every field holds "<field><row>", so a cell shows where it came from.
std::unique_ptr<FakeSnapshot> tagged(const std::vector<std::string>& fields, int rows,
                                     bool* closed = nullptr,
                                     const std::map<std::string, std::vector<std::optional<std::string>>>& set = {}) {
  // Rows count from 1 to match the grid's data rows: row 2 of TableName holds "TableName2". A
  // field listed in set takes its values from there instead, one for each row; at() throws if that
  // list is shorter than rows.
  std::vector<FakeRow> data;
  for (int r = 1; r <= rows; ++r) {
    FakeRow row;
    for (const std::string& f : fields) {
      const auto it = set.find(f);
      row.push_back(it != set.end() ? it->second.at(static_cast<size_t>(r - 1))
                                    : std::optional<std::string>(f + std::to_string(r)));
    }
    data.push_back(row);
  }
  return std::make_unique<FakeSnapshot>(fields, data, closed);
}

const std::vector<std::string> kTablesFields = {
    "TableNo", "DBaseID", "TableName", "OwnerID", "PathName", "NameType", "LeafSegment", "Alias",
    "DDDSName", "RecType", "SchemaName", "FileName", "Subschema", "DBDBDName", "VersionNo",
    "TableRemarks", "RefOnly", "RecExitName", "RecExitMaxLth"};

TEST(GridFillers, TablesGridLayoutAndOwnerNames) {
  bool closed = false;
  // OwnerID: none, a cached owner, an unknown owner, NULL.
  auto rs = tagged(kTablesFields, 4, &closed,
                   {{"OwnerID", {std::string("0"), std::string("7"), std::string("8"), std::nullopt}}});
  std::vector<long long> asked;
  GridModel g(0, kListGridCols);
  glbl_FillTablesGrid(g, std::move(rs), [&](long long id) {
    asked.push_back(id);
    return id == 7 ? std::string("SYSADM   ") : std::string();
  });
  EXPECT_TRUE(closed);
  ASSERT_EQ(g.MaxRows(), 4);
  const std::map<int, std::string> expected = {
      {1, "TableName"}, {2, "TableNo"},     {4, "DBaseID"},       {6, "PathName"},    {7, "NameType"},
      {8, "VersionNo"}, {9, "LeafSegment"}, {10, "Alias"},        {11, "DDDSName"},   {12, "RecType"},
      {13, "SchemaName"}, {14, "FileName"}, {15, "Subschema"},    {16, "DBDBDName"},  {17, "TableRemarks"},
      {18, "RefOnly"},  {19, "RecExitName"}, {20, "RecExitMaxLth"}};
  // Row 3 is tagged in every field but OwnerID, so the owner's two columns, 3 and 5, are left out
  // of the map and checked below.
  for (const auto& [col, field] : expected) EXPECT_EQ(g.cell(3, col), field + "3") << col;
  EXPECT_EQ(g.cell(1, tables_col::kOwnerID), "0");
  EXPECT_EQ(g.cell(1, tables_col::kOwnerName), "");
  EXPECT_EQ(g.cell(2, tables_col::kOwnerName), "SYSADM");  // trailing blanks removed
  EXPECT_EQ(g.cell(3, tables_col::kOwnerID), "8");
  EXPECT_EQ(g.cell(3, tables_col::kOwnerName), "");
  EXPECT_EQ(g.cell(4, tables_col::kOwnerID), "");
  EXPECT_EQ(asked, (std::vector<long long>{7, 8}));  // only IDs above 0 are looked up
  for (int col = 21; col <= kListGridCols; ++col) EXPECT_EQ(g.cell(2, col), "") << col;
  EXPECT_EQ(g.Row(), 4);  // left at the last row written
}

TEST(GridFillers, ColumnsGridTakesNineteenFieldsStraight) {
  const std::vector<std::string> fields = {
      "Key", "TableNo_29", "SeqNo", "ColumnName", "SegName", "FieldName", "Offset", "Length",
      "NativeDataType", "SQLDataType", "NullIs", "ExitProc", "WithConversion", "RecRefName",
      "ElementName", "IndexType", "DDDS", "DDDSName", "Remarks", "OccursDependCol"};
  // Indexed by grid column; the empty entry 0 takes the place of the row-number column, so that
  // byColumn[1] belongs to column 1. TableNo_29 is in the result but has no column here.
  const std::vector<std::string> byColumn = {
      "", "ColumnName", "Key", "SeqNo", "WithConversion", "SegName", "FieldName", "Offset", "Length",
      "ExitProc", "SQLDataType", "NullIs", "RecRefName", "ElementName", "NativeDataType", "IndexType",
      "DDDS", "DDDSName", "Remarks", "OccursDependCol"};
  GridModel g(0, kHiddenGridCols);
  glbl_FillColumnsGrid(g, tagged(fields, 2, nullptr, {{"OccursDependCol", {std::nullopt, std::string("")}}}));
  ASSERT_EQ(g.MaxRows(), 2);
  // The loop ends at 18 because column 19 gets NULL in row 1 and "" in row 2 instead of tagged
  // texts.
  for (int col = 1; col <= 18; ++col) EXPECT_EQ(g.cell(2, col), byColumn[static_cast<size_t>(col)] + "2");
  EXPECT_EQ(g.cell(1, columns_col::kOccursDependCol), "");
  EXPECT_EQ(g.cell(2, 20), "");
}

TEST(GridFillers, IndexesGridLayoutAndOwnerNames) {
  const std::vector<std::string> fields = {"Key", "TableKey", "IndexName", "IndexUnique", "OwnerID",
                                           "DDDS", "DDDSName", "PCBPrefix", "Remarks"};
  GridModel g(0, kListGridCols);
  // The look-up returns "?" for an ID other than 3, so a call made for row 2, whose OwnerID is 0,
  // would show in the name cell that must be blank.
  glbl_FillIndexesGrid(g, tagged(fields, 2, nullptr, {{"OwnerID", {std::string("3"), std::string("0")}}}),
                       [](long long id) { return id == 3 ? std::string("OWNER3  ") : std::string("?"); });
  const std::map<int, std::string> expected = {{1, "IndexName"}, {2, "Key"},      {3, "TableKey"},
                                               {6, "DDDS"},      {7, "DDDSName"}, {8, "PCBPrefix"},
                                               {9, "Remarks"},   {10, "IndexUnique"}};
  for (const auto& [col, field] : expected) EXPECT_EQ(g.cell(1, col), field + "1") << col;
  EXPECT_EQ(g.cell(1, indexes_col::kOwnerID), "3");
  EXPECT_EQ(g.cell(1, indexes_col::kOwnerName), "OWNER3");
  EXPECT_EQ(g.cell(2, indexes_col::kOwnerName), "");
}

TEST(GridFillers, EmptyResultGivesNoRowsAndClosesIt) {
  bool closed = false;
  GridModel g(5, kListGridCols);
  g.setCell(0, 1, "Table Name");
  // The grid starts with 5 rows, so a MaxRows of 0 shows that old rows are dropped. The empty
  // look-up would throw std::bad_function_call if it were called; without rows there is no ID to
  // ask for.
  glbl_FillTablesGrid(g, tagged(kTablesFields, 0, &closed), nullptr);
  EXPECT_TRUE(closed);
  EXPECT_EQ(g.MaxRows(), 0);
  EXPECT_EQ(g.cell(0, 1), "Table Name");  // headings stay
}

TEST(GridFillers, SetsGridQueriesTheCurrentTable) {
  testing::FakeDatabase db;
  // The result is registered under the text of SetsQuery(42), so the fill succeeds only if the
  // filler builds that statement from the 42 in the current row.
  db.SetResult(SetsQuery(42), {"Key", "Sequence", "TableNo_30", "RecName", "SetName", "Alias"},
               {{std::string("11"), std::string("1"), std::string("42"), std::string("REC-A"),
                 std::string("SET-A"), std::nullopt},
                {std::string("12"), std::string("2"), std::string("42"), std::string("REC-B"),
                 std::string("SET-B"), std::string("AL")}});
  GridModel tables(2, kListGridCols);
  tables.setCell(2, tables_col::kTableNo, "42");
  tables.SetRow(2);
  // Col starts at 1, so the later check for 2 shows that the filler moved it.
  tables.SetCol(1);
  GridModel sets(7, kHiddenGridCols);
  db::DbError error;
  ASSERT_TRUE(glbl_FillSetsGrid(tables, sets, db, &error));
  EXPECT_EQ(tables.Col(), tables_col::kTableNo);
  ASSERT_EQ(sets.MaxRows(), 2);
  // Expected texts by grid column from 0: row number, SetName, RecName, Alias, Key, Sequence. The
  // result has its fields in another order.
  const std::vector<std::string> row2 = {"2", "SET-B", "REC-B", "AL", "12", "2"};
  for (int col = 0; col <= 5; ++col) EXPECT_EQ(sets.cell(2, col), row2[static_cast<size_t>(col)]) << col;
  EXPECT_EQ(sets.cell(1, sets_col::kAlias), "");

  // A table without sets.
  db.SetResult(SetsQuery(43), {"Key"}, {});
  tables.setCell(2, tables_col::kTableNo, "43");
  // The sets grid still holds the 2 rows of the first fill, so 0 rows afterwards shows that they
  // were cleared.
  EXPECT_TRUE(glbl_FillSetsGrid(tables, sets, db, &error));
  EXPECT_EQ(sets.MaxRows(), 0);
}

TEST(GridFillers, SetsGridRefusesAKeyThatIsNotANumber) {
  testing::FakeDatabase db;
  GridModel tables(1, kListGridCols);
  // Parsing stops at the blank after the first 1, short of the end of the text, so the whole key
  // is refused and no statement is sent.
  tables.setCell(1, tables_col::kTableNo, "1 or 1=1");
  tables.SetRow(1);
  GridModel sets(3, kHiddenGridCols);
  db::DbError error;
  EXPECT_FALSE(glbl_FillSetsGrid(tables, sets, db, &error));
  EXPECT_TRUE(error);
  EXPECT_TRUE(db.statements.empty());
  EXPECT_EQ(sets.MaxRows(), 0);

  // A query the database refuses is reported too.
  tables.setCell(1, tables_col::kTableNo, "5");
  EXPECT_FALSE(glbl_FillSetsGrid(tables, sets, db, &error));
  EXPECT_EQ(db.statements, (std::vector<std::string>{SetsQuery(5)}));
}

TEST(GridFillers, RowNumberWidth) {
  // Pairs of row count and width, with both sides of each step: 99 and 100, 999 and 1000.
  const std::pair<int, int> cases[] = {{0, 3}, {99, 3}, {100, 4}, {150, 4}, {999, 4}, {1000, 5}, {40000, 5}};
  for (auto [rows, width] : cases) EXPECT_EQ(RowNumberWidth(rows), width) << rows;
  GridModel g(150, 3);
  glbl_SetRowNumberWidth(g);
  EXPECT_DOUBLE_EQ(g.ColWidth(0), 4);
}

}  // namespace
}  // namespace lists
