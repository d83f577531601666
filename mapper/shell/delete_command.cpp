#include "mapper/shell/delete_command.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "mapper/lists/grid_fillers.h"
#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/lists/record_array_rows.h"
#include "mapper/repository/open_repositories.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/menu_update.h"
#include "mapper/shell/shell_messages.h"
#include "mapper/writers/owner_cache.h"
#include "mapper/writers/repository_transaction.h"
#include "mapper/writers/row_deletes.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/grid/grid_model.h"

namespace {

namespace col = lists::columns_col;

using DeleteProcedure = int16_t (*)(int repository, grid::GridModel& grid, db::DbError* error);

struct KindOfRows {
  const char* oneRow;       // followed by the name and "'?"
  const char* severalRows;
  DeleteProcedure remove;
};

const KindOfRows* KindOf(int kind) {
  static const KindOfRows kCatalogs{"(W0005) Are you sure you want to delete the Data Catalog '",
                                    "(W0006) Are you sure you want to delete all the selected Data Catalogs?",
                                    glbl_DeleteCatalogRow};
  static const KindOfRows kTables{"(W0007) Are you sure you want to delete the Table '",
                                  "(W0008) Are you sure you want to delete all the selected Tables?",
                                  glbl_DeleteTableRow};
  static const KindOfRows kColumns{"(W0009) Are you sure you want to delete the Column '",
                                   "(W0010) Are you sure you want to delete all the selected Columns?",
                                   glbl_DeleteColumnRow};
  static const KindOfRows kOwners{"(W0011) Are you sure you want to delete the Owner '",
                                  "(W0012) Are you sure you want to delete all the selected Owners?",
                                  glbl_DeleteOwnerRow};
  static const KindOfRows kIndexes{"(W0016) Are you sure you want to delete the Index '",
                                   "(W0017) Are you sure you want to delete all the selected Indexes?",
                                   glbl_DeleteIndexRow};
  switch (kind) {
    case kKindDataCatalogs: return &kCatalogs;
    case kKindTables: return &kTables;
    case kKindColumns: return &kColumns;
    case kKindOwners: return &kOwners;
    case kKindIndexes: return &kIndexes;
    default: return nullptr;
  }
}

constexpr char kWarningBreak[] = "\n\n";
constexpr char kIndexWarning[] =
    "WARNING: Any Columns deleted which are part of an Index will be removed from the Index";
constexpr char kCountColumnWarning[] =
    "WARNING: Any Columns deleted which are the count or compare Column of a Record Array will be removed "
    "from the Record Array";
constexpr char kPartialArray[] =
    "(E0023) Invalid Delete request, requested Columns include a partial Record Array";
constexpr char kPartialArrayTitle[] = "Invalid Column Delete Request";

// The indexes of the table a Columns grid lists (its Tag); -1 when they cannot be counted.
long long CountIndexesOfTable(const grid::GridModel& columns, int repository) {
  db::Database* database = repo::RepositoryDatabase(repository);
  const std::optional<long long> tableNo = lists::ParseKey(columns.Tag());
  if (database == nullptr || !tableNo) return -1;
  db::DbError error;
  return writers::CountIndexesOfTable(*database, std::to_string(*tableNo), error).value_or(-1);
}

// A cell change that follows the deletes, made in the file in the same transaction.
struct CellChange {
  int row;
  int col;
  std::string text;
  std::string sql;
};

// The start markers of the arrays that stay (outside first..last and the
// partner) whose count or compare column is among the deleted rows: their
// column 19 is emptied.
std::vector<CellChange> CountColumnsLosingArrays(const grid::GridModel& g, int first, int last, int partner) {
  std::unordered_set<std::string> deletedKeys;
  for (int r = first; r <= last; ++r) deletedKeys.insert(g.cell(r, col::kKey));
  std::vector<CellChange> changes;
  for (int r = 1; r <= g.MaxRows(); ++r) {
    if ((r >= first && r <= last) || r == partner || !lists::StartMarkerNamesAColumn(g, r)) continue;
    const std::string& reference = g.cell(r, col::kOccursDependCol);
    if (reference.empty() || deletedKeys.count(reference) == 0) continue;
    changes.push_back({r, col::kOccursDependCol, "", "UPDATE Columns SET OccursDependCol = NULL WHERE Key = "});
  }
  return changes;
}

// Dissolving the array of rows start..end: its direct members (nested start
// markers among them) get the array's offset added to theirs, so that they
// map its first occurrence. Empty or fractional offsets stay as they are.
std::vector<CellChange> OffsetsOfDissolvedArray(const grid::GridModel& g, int start, int end) {
  std::vector<CellChange> changes;
  const auto base = lists::ParseKey(g.cell(start, col::kOffset));
  if (!base || *base == 0) return changes;
  for (int r : lists::DirectMemberRows(g, start, end)) {
    if (const auto offset = lists::ParseKey(g.cell(r, col::kOffset))) {
      const std::string moved = std::to_string(*offset + *base);
      changes.push_back({r, col::kOffset, moved, "UPDATE Columns SET Offset = " + moved + " WHERE Key = "});
    }
  }
  return changes;
}

// One run of the command on the active window's grid, rows first..last.
class RowDeletion {
 public:
  RowDeletion(grid::GridModel& grid, const KindOfRows& kind, int repository)
      : grid_(grid), kind_(kind), repository_(repository) {}

  // Deletes the partner marker (0: none), then last down to first, then makes
  // the follow-up changes; all or nothing. False (error set) on a failure.
  bool Run(int partner, int first, int last, const std::vector<CellChange>& followUps, db::DbError& error);
  // The grid rows whose repository rows went, from the bottom up.
  std::vector<int> deletedRows() const {
    std::vector<int> rows = deleted_;
    std::sort(rows.rbegin(), rows.rend());
    return rows;
  }

 private:
  // False on a failure; an owner in use stays and is no failure.
  bool DeleteRow(int row, db::DbError& error);

  grid::GridModel& grid_;
  const KindOfRows& kind_;
  int repository_;
  std::vector<int> deleted_;
};

bool RowDeletion::DeleteRow(int row, db::DbError& error) {
  grid_.SetRow(row);
  if (kind_.remove(repository_, grid_, &error) == writers::kDone) {
    deleted_.push_back(row);
    return true;
  }
  return !error;
}

bool RowDeletion::Run(int partner, int first, int last, const std::vector<CellChange>& followUps,
                      db::DbError& error) {
  writers::RepositoryTransaction transaction(repository_, &error);
  if (!transaction.started()) return false;
  const std::vector<OwnerEntry> owners = g_Owners;
  bool ok = true;
  if (partner != 0) ok = DeleteRow(partner, error);
  for (int r = last; ok && r >= first; --r) ok = DeleteRow(r, error);
  for (const CellChange& change : followUps) {
    if (!ok) break;
    const auto key = lists::ParseKey(grid_.cell(change.row, col::kKey));
    if (!key) {
      error = {db::kErrGeneric, "'" + grid_.cell(change.row, col::kKey) + "' is not a whole number; nothing was written."};
      ok = false;
      break;
    }
    ok = transaction.database()->Execute(change.sql + std::to_string(*key), &error);
  }
  if (ok && transaction.Commit(&error)) return true;
  transaction.Rollback();
  g_Owners = owners;
  deleted_.clear();
  return false;
}

void Finish(int kind) {
  glbl_UpdateMenusForWindow(kind);
  glbl_EndWait();
}

}  // namespace

void DeleteSelectedListRows() {
  if (g_ActiveWindow < 1 || g_ActiveWindow > glbl_ListWindowSlotCount()) return;
  const int index = g_ActiveWindow;
  const int repository = g_ActiveRepository;
  const int kind = g_ListWindowInfo[index].Kind;
  ListWindow* window = g_ListWindows[index];
  const KindOfRows* rows = KindOf(kind);
  grid::GridModel* gridPtr = window != nullptr ? window->Grid() : nullptr;
  if (rows == nullptr || gridPtr == nullptr) return;
  grid::GridModel& grid = *gridPtr;

  const int savedRow = grid.Row(), savedCol = grid.Col();
  int first = grid.Row(), last = grid.Row();
  if (grid.IsBlockSelected()) {
    first = std::min(grid.SelBlockRow(), grid.SelBlockRow2());
    last = std::max(grid.SelBlockRow(), grid.SelBlockRow2());
  }
  if (first < 1 || last > grid.MaxRows()) return;
  glbl_BeginWait();
  std::string question = first == last ? rows->oneRow + grid.cell(first, 1) + "'?" : rows->severalRows;

  int partner = 0;
  std::vector<CellChange> followUps;
  if (kind == kKindColumns) {
    if (first != last && !lists::BlockHoldsWholeRecordArrays(grid, first, last)) {
      glbl_EndWait();
      dlg::Dialogs().Beep();
      dlg::Dialogs().MessageBox(kPartialArray, kPartialArrayTitle, dlg::Icon::None, dlg::Buttons::OK);
      return;
    }
    if (first == last && lists::IsMarkerRow(grid, first)) {
      partner = lists::PartnerMarkerRow(grid, first);
      if (partner == 0) {
        glbl_EndWait();
        dlg::Dialogs().Beep();
        return;
      }
      followUps = OffsetsOfDissolvedArray(grid, std::min(first, partner), std::max(first, partner));
    }
    if (CountIndexesOfTable(grid, repository) != 0) question += kWarningBreak + std::string(kIndexWarning);
    std::vector<CellChange> references = CountColumnsLosingArrays(grid, first, last, partner);
    if (!references.empty()) question += kWarningBreak + std::string(kCountColumnWarning);
    followUps.insert(followUps.end(), references.begin(), references.end());
  }

  // The Data Catalogs window's question is asked with the normal pointer.
  if (kind == kKindDataCatalogs) glbl_EndWait();
  const dlg::Answer answer =
      dlg::Dialogs().MessageBox(question, "Confirm Delete", dlg::Icon::Question, dlg::Buttons::YesNo);
  if (kind == kKindDataCatalogs) glbl_BeginWait();
  if (answer != dlg::Answer::Yes) return Finish(kind);

  if (kind == kKindDataCatalogs || kind == kKindTables) {
    // The lists below the rows to delete would show rows that are gone.
    glbl_UnloadChildWindows(window);
    window->SetNormalState();
    g_ActiveWindow = index;
    g_ActiveRepository = repository;
    dlg::Dialogs().ProcessEvents();
  } else if (kind == kKindIndexes) {
    dlg::Dialogs().ProcessEvents();
  }

  RowDeletion deletion(grid, *rows, repository);
  db::DbError error;
  if (!deletion.Run(partner, first, last, followUps, error)) {
    grid.SetRow(savedRow);
    grid.SetCol(savedCol);
    glbl_EndWait();
    ShowDatabaseError(error);
    glbl_UpdateMenusForWindow(kind);
    return;
  }

  // The grid follows the file: follow-up cells first, while the rows are
  // where they were, then the deleted rows from the bottom up.
  for (const CellChange& change : followUps) grid.setCell(change.row, change.col, change.text);
  const std::vector<int> deleted = deletion.deletedRows();
  for (int r : deleted) lists::DeleteGridRow(grid, r);
  if (deleted.empty()) {
    grid.SetRow(first);
    grid.SetCol(savedCol);
  } else {
    // A block stays no longer: the rows now in its place were not chosen.
    grid.ClearSelection();
    // The first selected row's place, one higher when the partner stood above it.
    const int reselect = std::min(partner != 0 && partner < first ? first - 1 : first, grid.MaxRows());
    if (reselect > 0) {
      grid.SetRow(reselect);
      grid.SetCol(1);
      grid.SetAction(grid::kActionActiveCell);
    } else {
      grid.SetRow(0);
    }
  }
  if (kind == kKindColumns) lists::glbl_SetRowNumberWidth(grid);
  Finish(kind);
}
