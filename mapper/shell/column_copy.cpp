// The copy of a dropped block of columns into the target's table.
#include <algorithm>
#include <string>
#include <optional>
#include <unordered_map>
#include <vector>

#include "mapper/datatypes/data_types.h"
#include "mapper/lists/grid_fillers.h"
#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/record_array_rows.h"
#include "mapper/repository/next_key.h"
#include "mapper/repository/open_repositories.h"
#include "mapper/resources/string_table.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/column_drag.h"
#include "mapper/shell/event_pacer.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/shell_messages.h"
#include "mapper/writers/repository_transaction.h"
#include "mapper/writers/row_writers.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/grid/grid_model.h"

namespace {

namespace col = lists::columns_col;

constexpr char kPartialArray[] =
    "(E0028) Invalid Copy request, requested Columns include a partial Record Array";
constexpr char kPartialArrayTitle[] = "Invalid Column Copy Request";

void Warn(const std::string& text, int titleId) {
  dlg::Dialogs().MessageBox(text, res::LoadResString(titleId), dlg::Icon::Exclamation, dlg::Buttons::OK);
}

// The copy of rows first..last of the source to the end of the target grid
// and its table, in one transaction of the target's repository.
class ColumnCopy {
 public:
  ColumnCopy(grid::GridModel& source, grid::GridModel& target, int repository)
      : source_(source), target_(target), repository_(repository), rowsBefore_(target.MaxRows()) {}

  // Copies until the block ends or a limit or a duplicate name stops it;
  // false when the repository refused a statement (error set): nothing was
  // copied then, in the file or in the grid.
  bool Run(int first, int last, db::DbError& error);
  // The first copied row of the target; 0 when none was copied.
  int firstNew() const { return target_.MaxRows() > rowsBefore_ ? rowsBefore_ + 1 : 0; }

 private:
  enum class Step { Copied, Stopped, Failed };
  Step CopyRow(int r, db::DbError& error);
  // Column 19 of a copied marker row, translated to the target's Keys.
  std::string TranslatedReference(int sourceRow, int newRow);
  bool FixDeferredReferences(db::DbError& error);
  void DropRowsFrom(int row);
  bool Fail();

  grid::GridModel& source_;
  grid::GridModel& target_;
  int repository_;
  int rowsBefore_;
  // The copy's transaction; the outermost record array copied opens a savepoint in it.
  std::optional<writers::RepositoryTransaction> transaction_;
  db::Database* database_ = nullptr;
  int last_ = 0;
  // Source Key -> the target row of its copy.
  std::unordered_map<std::string, int> copies_;
  // Target name -> its last row (the nearest above a new row).
  std::unordered_map<std::string, int> lastRowOfName_;
  // Source Key -> source row, read when a start marker first needs it.
  std::unordered_map<std::string, int> sourceRowOfKey_;
  // Target rows of copied start markers whose arrays are still open.
  std::vector<int> openArrays_;
  // Copied start markers whose count or compare column comes later in the block.
  struct Deferred {
    int targetRow;
    std::string sourceKey;
  };
  std::vector<Deferred> deferred_;
  EventPacer events_;
};

bool ColumnCopy::Run(int first, int last, db::DbError& error) {
  transaction_.emplace(repository_, &error);
  if (!transaction_->started()) return false;
  database_ = transaction_->database();
  last_ = last;
  for (int r = 1; r <= target_.MaxRows(); ++r) lastRowOfName_[target_.cell(r, col::kColumnName)] = r;

  Step step = Step::Copied;
  for (int r = first; r <= last && step == Step::Copied; ++r) step = CopyRow(r, error);
  if (step == Step::Failed) return Fail();
  // A stop inside an array takes back the array's rows copied so far: no
  // start marker stays without its end.
  if (!openArrays_.empty()) {
    if (!database_->Rollback(&error)) return Fail();
    DropRowsFrom(openArrays_.front());
    openArrays_.clear();
  }
  if (!FixDeferredReferences(error) || !transaction_->Commit(&error)) return Fail();
  return true;
}

ColumnCopy::Step ColumnCopy::CopyRow(int r, db::DbError& error) {
  source_.SetRow(r);
  if (target_.MaxRows() >= glbl_GetMaxColumnCount()) {
    glbl_EndWait();
    glbl_ShowColumnLimit();
    glbl_BeginWait();
    return Step::Stopped;
  }
  // Marker rows carry display texts, not names: every array has the same end text.
  const std::string& name = source_.cell(r, col::kColumnName);
  const bool start = lists::IsStartMarkerRow(source_, r);
  const bool end = lists::IsEndMarkerRow(source_, r);
  if (!start && !end && lastRowOfName_.count(name) != 0) {
    Warn(res::LoadResString(2336) + name + res::LoadResString(2337), 2338);
    return Step::Stopped;
  }
  events_.Run();
  lists::AppendGridRow(target_);
  const int row = target_.MaxRows();
  if (row == 100 || row == 1000) {
    lists::glbl_SetRowNumberWidth(target_);
    dlg::Dialogs().ProcessEvents();
  }
  // Each array is copied whole or not at all: the outermost opens a savepoint.
  if (start && openArrays_.empty() && !database_->BeginTrans(&error)) return Step::Failed;
  for (int c = 1; c <= source_.MaxCols(); ++c) target_.setCell(row, c, source_.cell(r, c));
  if (start || end) target_.setCell(row, col::kOccursDependCol, TranslatedReference(r, row));
  const std::string key = glbl_NextKey(repository_, "Columns", kUseCallerTransaction, &error);
  if (key.empty()) return Step::Failed;
  target_.setCell(row, col::kKey, key);
  target_.setCell(row, col::kSeqNo, std::to_string(row));
  if (glbl_InsertColumnRow(repository_, target_, &error) != writers::kDone) return Step::Failed;
  copies_[source_.cell(r, col::kKey)] = row;
  lastRowOfName_[name] = row;
  target_.SetCol(col::kColumnName);
  target_.SetAction(grid::kActionActiveCell);
  if (start) openArrays_.push_back(row);
  if (end && !openArrays_.empty()) {
    openArrays_.pop_back();
    if (openArrays_.empty() && !database_->CommitTrans(&error)) return Step::Failed;
  }
  return Step::Copied;
}

std::string ColumnCopy::TranslatedReference(int sourceRow, int newRow) {
  const std::string& reference = source_.cell(sourceRow, col::kOccursDependCol);
  if (reference.empty()) return {};
  // An end marker names its start marker, which the block holds above it.
  const auto copied = copies_.find(reference);
  if (copied != copies_.end()) return target_.cell(copied->second, col::kKey);
  if (lists::IsEndMarkerRow(source_, sourceRow)) return {};
  // A start marker names its count or compare column: its copy when the
  // block holds it further down, else the nearest target row of its name.
  if (sourceRowOfKey_.empty()) {
    for (int r = 1; r <= source_.MaxRows(); ++r) sourceRowOfKey_.emplace(source_.cell(r, col::kKey), r);
  }
  const auto inSource = sourceRowOfKey_.find(reference);
  if (inSource == sourceRowOfKey_.end()) return {};
  if (inSource->second > sourceRow && inSource->second <= last_) deferred_.push_back({newRow, reference});
  const auto named = lastRowOfName_.find(source_.cell(inSource->second, col::kColumnName));
  return named == lastRowOfName_.end() ? std::string() : target_.cell(named->second, col::kKey);
}

bool ColumnCopy::FixDeferredReferences(db::DbError& error) {
  for (const Deferred& d : deferred_) {
    if (d.targetRow > target_.MaxRows()) continue;  // taken back with its array
    const auto copied = copies_.find(d.sourceKey);
    // The copy stopped before it, or took it back with an unfinished array.
    if (copied == copies_.end() || copied->second > target_.MaxRows()) continue;
    const std::string& key = target_.cell(copied->second, col::kKey);
    const std::string sql = "UPDATE Columns SET OccursDependCol = " + key +
                            " WHERE Key = " + target_.cell(d.targetRow, col::kKey);
    if (!database_->Execute(sql, &error)) return false;
    target_.setCell(d.targetRow, col::kOccursDependCol, key);
  }
  return true;
}

void ColumnCopy::DropRowsFrom(int row) {
  for (int r = target_.MaxRows(); r >= row; --r) lists::DeleteGridRow(target_, r);
}

bool ColumnCopy::Fail() {
  transaction_->Rollback();
  DropRowsFrom(rowsBefore_ + 1);
  return false;
}

}  // namespace

void CopyDroppedColumns(grid::GridModel& source, grid::GridModel& target) {
  const int targetIndex = glbl_GetFocusIndexForGrid(&target);
  // The window the drag started from, whichever window is active by now.
  const int sourceIndex = glbl_GetFocusIndexForGrid(&source);
  if (glbl_GetCatalogType(targetIndex) != glbl_GetCatalogType(sourceIndex)) {
    Warn(res::LoadResString(2341), 2340);
    return;
  }
  if (&source != &target && source.IsBlockSelected()) {
    const int first = std::min(source.SelBlockRow(), source.SelBlockRow2());
    const int last = std::max(source.SelBlockRow(), source.SelBlockRow2());
    if (!lists::BlockHoldsWholeRecordArrays(source, first, last)) {
      dlg::Dialogs().Beep();
      dlg::Dialogs().MessageBox(kPartialArray, kPartialArrayTitle, dlg::Icon::None, dlg::Buttons::OK);
      return;
    }
    glbl_BeginWait();
    const int sourceRow = source.Row(), sourceCol = source.Col();
    const int targetRow = target.Row(), targetCol = target.Col();
    ColumnCopy copy(source, target, g_ListWindowInfo[targetIndex].RepositoryNo);
    db::DbError error;
    const bool ok = copy.Run(first, last, error);
    source.SetRow(sourceRow);
    source.SetCol(sourceCol);
    lists::glbl_SetRowNumberWidth(target);
    if (ok && copy.firstNew() != 0) {
      target.SetRow(copy.firstNew());
      target.SetCol(col::kColumnName);
      target.SetAction(grid::kActionActiveCell);
    } else {
      target.SetRow(targetRow);
      target.SetCol(targetCol);
    }
    glbl_EndWait();
    if (!ok) ShowDatabaseError(error);
  }
  if (source.IsBlockSelected()) {
    source.SetRow(std::min(source.SelBlockRow(), source.SelBlockRow2()));
    source.SetCol(col::kColumnName);
    source.SetAction(grid::kActionActiveCell);
  }
}
