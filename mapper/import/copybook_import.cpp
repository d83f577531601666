/*
 * Imports a copybook as columns of the current table in the active Tables window. A run finds its
 * windows and target, has the parser library parse and lay out the file, counts the columns,
 * perhaps asking which record to take, then replaces or appends rows in one transaction. The
 * stages share the items, choices and target held by one import object. Column rows are not
 * written until the counting questions are answered, and a failure after that undoes the
 * transaction and refills the grid from the repository.
 */
#include "mapper/import/copybook_import.h"

#include <QWidget>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "mapper/import/copybook_columns.h"
#include "mapper/import/copybook_layout.h"
#include "mapper/import/dbd_window.h"
#include "mapper/import/frm_select_cobol01.h"
#include "mapper/import/import_dialogs.h"
#include "mapper/lists/grid_fillers.h"
#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/repository/catalog_types.h"
#include "mapper/repository/next_key.h"
#include "mapper/repository/open_repositories.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/event_pacer.h"
#include "mapper/shell/list_commands.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/menu_update.h"
#include "mapper/shell/shell_messages.h"
#include "mapper/shell/status_display.h"
#include "mapper/writers/repository_transaction.h"
#include "mapper/writers/row_deletes.h"
#include "mapper/writers/row_writers.h"
#include "platform/cobparser/cobparser_loader.h"
#include "platform/dialogs/dialog_service.h"

namespace {

using cobparser::FieldRec;
using cobparser::kStatusOk;
namespace tables_col = lists::tables_col;

constexpr char kErrorTitle[] = "Error processing COBOL Copybook";
constexpr char kNoColumns[] = "(W0019) The import file contains no columns to import";
constexpr int kManyColumns = 250;

// The rows go into the repository through the row writers, inside the
// import's transaction; the questions show with the default pointer.
class WindowHost : public copybook::ColumnHost {
 public:
  explicit WindowHost(int repository) : repository_(repository) {}

  std::string NextKey(db::DbError& error) override {
    // The key is drawn inside the import's open transaction, so the key and the row that uses it
    // stand or fall together.
    return glbl_NextKey(repository_, "Columns", kUseCallerTransaction, &error);
  }
  bool InsertRow(grid::GridModel& columns, db::DbError& error) override {
    return glbl_InsertColumnRow(repository_, columns, &error) == writers::kDone;
  }
  void RowAdded(grid::GridModel& columns, int rows) override {
    // The row numbers gain a digit at these two counts, as from 99 to 100, so the number column is
    // sized again there. Letting events through gives the window a chance to repaint during a long
    // pass.
    if (rows != 100 && rows != 1000) return;
    lists::glbl_SetRowNumberWidth(columns);
    dlg::Dialogs().ProcessEvents();
  }
  // Paced: the window shows the progress at most every 50 ms.
  void Progress(int percent) override {
    if (pacer_.Due()) glbl_ShowProgress(percent);
  }
  bool StopAtAnotherRecord() override {
    DefaultPointer pointer;
    return ColumnHost::StopAtAnotherRecord();
  }
  void ColumnLimitReached() override {
    DefaultPointer pointer;
    ColumnHost::ColumnLimitReached();
  }
  int AskVarchar(cobparser::ParserLibrary& library, FieldRec& group) override {
    DefaultPointer pointer;
    return ColumnHost::AskVarchar(library, group);
  }
  int AskVargraphic(cobparser::ParserLibrary& library, FieldRec& group) override {
    DefaultPointer pointer;
    return ColumnHost::AskVargraphic(library, group);
  }

 private:
  int repository_;
  EventPacer pacer_;
};

// The fields of a segment of the loaded DBD by their start and byte count;
// of two with the same, the first.
std::unordered_map<std::string, std::string> DbdFieldsOf(const std::string& segment) {
  std::unordered_map<std::string, std::string> fields;
  const DbdWindow* dbd = glbl_LoadedDbd();
  if (dbd == nullptr) return fields;
  const int row = dbd::SegmentRow(dbd->grdDBD(), segment);
  if (row == 0) return fields;
  const grid::GridModel& list = dbd->grdFlds(row);
  // Walked backwards so that an earlier row overwrites a later one: if rows 2 and 5 both start at
  // 1 with 8 bytes, row 5 is stored first and row 2's name stays. A row whose start or byte count
  // does not parse is passed over.
  for (int f = list.MaxRows(); f >= 1; --f) {
    const auto start = lists::ParseKey(list.cell(f, dbd::fields_col::kStart));
    const auto bytes = lists::ParseKey(list.cell(f, dbd::fields_col::kBytes));
    if (start && bytes) fields[copybook::DbdFieldKey(*start, *bytes)] = list.cell(f, dbd::fields_col::kName);
  }
  return fields;
}

// The table's catalog becomes the current row of its Data Catalogs window.
void MakeCatalogCurrent(int repository, long dbaseId) {
  grid::GridModel* g = glbl_ListWindowGrid(glbl_FindListWindow(kKindDataCatalogs, repository, 0));
  if (g == nullptr) return;
  const std::string key = std::to_string(dbaseId);
  // A match on the current row ends the search early. A key found in no row leaves the current row
  // as it was.
  if (g->cell(g->Row(), lists::catalogs_col::kDBaseID) == key) return;
  for (int r = 1; r <= g->MaxRows(); ++r) {
    if (g->cell(r, lists::catalogs_col::kDBaseID) != key) continue;
    g->SetRow(r);
    return;
  }
}

// A failed step: the name of the library call (or of the layout) and its text.
struct LibraryFailure {
  std::string call;
  std::string text;
};

class CopybookImport {
 public:
  // The flags replace, keepRow and groupItems count as set at -1 and at no other value. An
  // occursMode outside 0 to 2, such as 7, becomes 2 (FirstOnly) before the cast.
  CopybookImport(const std::string& path, int replace, int offsetOption, const std::string& sourceName,
                 int selectedLevel, const std::string& selectedName, int keepRow, int groupItems,
                 int occursMode)
      : path_(path), replace_(replace == -1), offsetOption_(offsetOption), keepRow_(keepRow == -1),
        library_(cobparser::ParserLibrary::program()) {
    target_.sourceName = sourceName;
    choices_.selectedLevel = selectedLevel;
    choices_.selectedName = selectedName;
    choices_.groupItems = groupItems == -1;
    choices_.occursMode = static_cast<copybook::OccursMode>(occursMode >= 0 && occursMode <= 2 ? occursMode : 2);
  }

  // Returns -1 when the import was committed or the administrator stopped it before the pass, and
  // 0 when it could not start, found no columns or failed.
  int Run();
  // The parser library could not be loaded midway: what was written goes.
  void Abandon() { TakeBack(); }

 private:
  bool Prepare();
  std::optional<LibraryFailure> Parse();
  // The counting pass and the choice of a record; false when the
  // administrator cancelled the choice.
  bool Count();
  // Ends the library's parse; the failure of its calls, if any.
  std::optional<LibraryFailure> EndParse();
  // The end of an import that ran, or was stopped before its pass: the
  // Columns window active with a row current. created: columns written from
  // row firstNew on.
  void Finish(int created, int firstNew);
  int FailLibrary(const LibraryFailure& failure);
  int FailRepository(const db::DbError& error);
  void TakeBack();
  void RefillColumns();
  // Both grids are looked up by index on each call, so they may be used only once Prepare has set
  // the indexes.
  grid::GridModel& tables() { return *g_ListWindows[tablesIndex_]->Grid(); }
  grid::GridModel& columns() { return *g_ListWindows[columnsIndex_]->Grid(); }
  void ActivateTables() {
    g_ActiveWindow = tablesIndex_;
    g_ActiveRepository = repository_;
  }

  const std::string path_;
  const bool replace_;
  // -1 leaves offsets measured from the record and adds nothing. -2 appends after the end of the
  // existing columns, and 0 or more is itself the offset to start at; both measure from the
  // selected structure. Count may turn -1 into 0.
  int offsetOption_;
  const bool keepRow_;
  cobparser::ParserLibrary& library_;
  copybook::ColumnChoices choices_;
  copybook::ColumnTarget target_;
  int tablesIndex_ = 0;
  int columnsIndex_ = 0;
  int repository_ = 0;
  long long tableNo_ = 0;
  int rememberedRow_ = 0;
  // Item number n sits at index n - 1. After Parse the items carry their laid-out offsets.
  std::vector<FieldRec> items_;
  int count_ = 0;
  // Engaged from just before the first write until the commit. TakeBack reads an empty one as
  // nothing to undo.
  std::optional<writers::RepositoryTransaction> transaction_;
};

int CopybookImport::Run() {
  if (!Prepare()) return 0;
  if (std::optional<LibraryFailure> failure = Parse()) return FailLibrary(*failure);
  if (!Count()) {
    if (std::optional<LibraryFailure> failure = EndParse()) return FailLibrary(*failure);
    Finish(0, 0);
    return -1;
  }
  if (count_ == 0) {
    if (std::optional<LibraryFailure> failure = EndParse()) return FailLibrary(*failure);
    glbl_ShowStatusText("");
    ShowImportBox(kNoColumns, "Import", dlg::Icon::Exclamation);
    return 0;
  }
  // Asked from 251 columns on, not at 250. Yes ends the parse and still returns -1, as a cancelled
  // record choice does.
  if (count_ > kManyColumns &&
      ShowImportBox(std::to_string(count_) +
                        " columns will be imported\n\nWould you like to stop the Import Now?",
                    "Import exceeds 250 Columns", dlg::Icon::Question, dlg::Buttons::YesNo) == dlg::Answer::Yes) {
    if (std::optional<LibraryFailure> failure = EndParse()) return FailLibrary(*failure);
    Finish(0, 0);
    return -1;
  }

  db::DbError error;
  // From here on the stored columns and the grid change, so each failure below goes through
  // TakeBack by way of FailLibrary or FailRepository.
  transaction_.emplace(repository_, &error);
  if (!transaction_->started()) return FailRepository(error);
  int firstNew = 1;
  if (replace_) {
    glbl_ShowStatusText("Deleting existing columns");
    if (glbl_DeleteTableColumns(repository_, tables(), &error) != writers::kDone) return FailRepository(error);
    columns().SetMaxRows(0);
  } else {
    // Worked out before rows are added, since the new rows would move the end. If the last
    // existing column starts at 90 and is 10 bytes long, the new ones start at 100. With -1 the
    // base stays 0.
    if (offsetOption_ == -2) target_.base = copybook::EndOfColumns(columns());
    else if (offsetOption_ >= 0) target_.base = offsetOption_;
    // With 30 rows already in the grid, the first new one is row 31, which Finish can make
    // current.
    firstNew = columns().MaxRows() + 1;
  }

  glbl_ShowProgress(0);
  WindowHost host(repository_);
  const copybook::ImportPassResult pass =
      copybook::ImportColumns(items_, library_, choices_, target_, count_, columns(), host);
  if (pass.failed) return FailRepository(pass.error);
  glbl_ShowProgress(100);
  // The parse has to outlast the import pass, whose VARCHAR and VARGRAPHIC questions use the
  // library's items. It ends before the commit so that a failure here can still undo the rows.
  if (std::optional<LibraryFailure> failure = EndParse()) return FailLibrary(*failure);
  if (!transaction_->Commit(&error)) return FailRepository(error);
  transaction_.reset();
  Finish(pass.created, firstNew);
  return -1;
}

// The Tables window, the target's catalog type and DBD segment, and the
// target's Columns window, opened when it is not yet.
bool CopybookImport::Prepare() {
  tablesIndex_ = g_ActiveWindow;
  grid::GridModel* t = glbl_ActiveListGrid(kKindTables);
  if (t == nullptr || t->Row() < 1 || t->Row() > t->MaxRows()) return false;
  repository_ = g_ListWindowInfo[tablesIndex_].RepositoryNo;
  const std::optional<long long> tableNo = lists::ParseKey(t->cell(t->Row(), tables_col::kTableNo));
  if (!tableNo) return false;
  tableNo_ = *tableNo;
  g_ActiveRepository = repository_;
  target_.catalogType = glbl_GetCatalogType(tablesIndex_);

  // For this catalog type the source name is also the DBD segment whose field names are looked up.
  // For other types dbdFields stays empty.
  if (target_.catalogType == repo::catalog::kRBKNep) target_.dbdFields = DbdFieldsOf(target_.sourceName);
  MakeCatalogCurrent(repository_, g_ListWindowInfo[tablesIndex_].ParentKey);

  glbl_ShowStatusText("Loading existing columns for Table");
  glbl_OpenColumnsWindow();
  // Makes the Tables window active again, whatever opening the Columns window did to the active
  // one.
  ActivateTables();
  columnsIndex_ = glbl_FindListWindow(kKindColumns, repository_, static_cast<long>(tableNo_));
  if (glbl_ListWindowGrid(columnsIndex_) == nullptr) {
    glbl_ShowStatusText("");
    return false;
  }
  // Taken before the import changes the rows. Finish uses it when the row is to be kept, and
  // RefillColumns after a failure.
  rememberedRow_ = columns().Row();
  {
    DefaultPointer pointer;
    dlg::Dialogs().ProcessEvents();
  }
  return true;
}

std::optional<LibraryFailure> CopybookImport::Parse() {
  // Gets the status of a call already made and reads the error text at once, before a later
  // library call can replace it.
  auto failed = [this](const char* call, int16_t status) -> std::optional<LibraryFailure> {
    if (status == kStatusOk) return std::nullopt;
    return LibraryFailure{call, library_.LastErrorText()};
  };
  if (auto f = failed("Fp_Init", library_.Fp_Init())) return f;
  glbl_ShowStatusText("Parsing import file");
  // Fp_StartP takes a pointer to writable characters, so it gets a NUL-terminated copy of the
  // constant path.
  std::vector<char> path(path_.begin(), path_.end());
  path.push_back('\0');
  int32_t count = 0;
  if (auto f = failed("Fp_StartP", library_.Fp_StartP(path.data(), &count))) return f;
  glbl_ShowStatusText("Converting fields");
  // A negative count becomes 0 and gives no items, which Run later reports as no columns. A count
  // above kMaxItems is cut to that limit before it sizes the vector.
  count = std::clamp(count, 0, cobparser::kMaxItems);
  items_.resize(static_cast<size_t>(count));
  for (int n = 1; n <= count; ++n) {
    FieldRec& item = items_[static_cast<size_t>(n - 1)];
    const auto number = static_cast<int16_t>(n);
    // Each item is fetched, converted in the local copy and handed back under the same number.
    // Without the return, the library would keep the unconverted item.
    if (auto f = failed("Fp_GetFld", library_.Fp_GetFld(&item, number, 1))) return f;
    if (auto f = failed("Fp_CvrtFld", library_.Fp_CvrtFld(&item, 1))) return f;
    if (auto f = failed("Fp_RetFld", library_.Fp_RetFld(&item, number, 1))) return f;
  }
  std::string layoutError;
  // Lays out the library's own items, so it needs the converted ones returned first. The copies in
  // items_ are out of date until the loop below fetches them again.
  if (copybook::FD_CalcOffsets(library_, count, layoutError) != 0) return LibraryFailure{"FD_CalcOffsets", layoutError};
  // The items as laid out, fetched once for both passes.
  for (int n = 1; n <= count; ++n) {
    if (auto f = failed("Fp_GetFld", library_.Fp_GetFld(&items_[static_cast<size_t>(n - 1)], static_cast<int16_t>(n), 1)))
      return f;
  }
  return std::nullopt;
}

bool CopybookImport::Count() {
  // Counts again after a record is chosen, because the choice changes both the number of columns
  // and the records met. It ends when fewer than two records are left to choose from, or on a
  // cancel.
  for (;;) {
    // A record chosen is imported from its own start.
    if (choices_.selectedLevel == 1 && offsetOption_ == -1) offsetOption_ = 0;
    choices_.fromSelection = offsetOption_ != -1;
    glbl_ShowStatusText("Counting columns " + std::to_string(items_.size()));
    const copybook::ColumnCount counted = copybook::CountColumns(
        items_, choices_, [](int columns) { glbl_ShowStatusText("Counting columns " + std::to_string(columns)); });
    count_ = counted.columns;
    if (counted.records.size() < 2) return true;
    int chosen = 0;
    {
      DefaultPointer pointer;
      chosen = ChooseLevel01Structure(counted.records);
      if (auto* frame = dynamic_cast<QWidget*>(g_MainForm)) frame->activateWindow();
      dlg::Dialogs().ProcessEvents();
    }
    if (chosen == 0) return false;
    // The choice is 1-based, with 0 meaning cancelled. Trailing blanks are cut from the name; one
    // made up of blanks becomes empty, as npos + 1 wraps to 0.
    std::string name = counted.records[static_cast<size_t>(chosen - 1)].name;
    name.erase(name.find_last_not_of(' ') + 1);
    choices_.selectedName = name;
    choices_.selectedLevel = 1;
  }
}

std::optional<LibraryFailure> CopybookImport::EndParse() {
  // Fp_EndPAll ends the parse that Fp_StartP began, and Fp_Exit then closes what Fp_Init opened,
  // so the order mirrors Parse.
  if (library_.Fp_EndPAll() != kStatusOk) return LibraryFailure{"Fp_EndPAll", library_.LastErrorText()};
  if (library_.Fp_Exit() != kStatusOk) return LibraryFailure{"Fp_Exit", library_.LastErrorText()};
  return std::nullopt;
}

void CopybookImport::Finish(int created, int firstNew) {
  ListWindow* window = g_ListWindows[columnsIndex_];
  // A Columns window that is still hidden is closed, and the steps below that would bring it
  // forward and make it active are skipped.
  if (g_ListWindowInfo[columnsIndex_].Hidden == -1) {
    window->CloseWindow();
    glbl_ShowStatusText("Import complete");
    return;
  }
  grid::GridModel& c = columns();
  if (c.MaxRows() > 0) {
    const bool reached = created > 0 && c.MaxRows() >= firstNew;
    // A kept row is clamped to the rows now there: row 40 remembered and 12 rows after a replace
    // gives row 12. Otherwise the first new row becomes current, or row 1 when nothing was
    // created. The clamp needs at least one row, which the test above ensures.
    c.SetRow(keepRow_ ? std::clamp(rememberedRow_, 1, c.MaxRows()) : reached ? firstNew : 1);
    c.SetCol(lists::columns_col::kColumnName);
    c.SetAction(grid::kActionActiveCell);
  }
  glbl_ShowStatusText("Import complete");
  window->BringForward();
  g_ActiveWindow = columnsIndex_;
  g_ActiveRepository = repository_;
  glbl_UpdateMenusForWindow(kKindColumns);
  lists::glbl_SetRowNumberWidth(columns());
}

int CopybookImport::FailLibrary(const LibraryFailure& failure) {
  // Undone before the box shows, so the transaction is not held open while the administrator reads
  // the message. FailRepository keeps the same order.
  TakeBack();
  glbl_ShowStatusText("");
  const std::string text = failure.text.empty() ? "Unknown Error in Application DLL" : failure.text;
  DefaultPointer pointer;
  dlg::Dialogs().Beep();
  dlg::Dialogs().MessageBox(failure.call + ":" + text, kErrorTitle, dlg::Icon::Exclamation, dlg::Buttons::OK);
  return 0;
}

int CopybookImport::FailRepository(const db::DbError& error) {
  TakeBack();
  glbl_ShowStatusText("");
  DefaultPointer pointer;
  ShowDatabaseError(error);
  return 0;
}

// Whatever the import wrote goes; the Columns window shows the table's
// columns as they are stored again.
void CopybookImport::TakeBack() {
  if (!transaction_) return;
  // Destroying the uncommitted transaction rolls it back. This has to come before the refill,
  // which reads the stored columns and should find the table as it was before the import.
  transaction_.reset();
  RefillColumns();
}

void CopybookImport::RefillColumns() {
  db::Database* database = repo::RepositoryDatabase(repository_);
  // Index 0 is the value from before Prepare looks for the Columns window, so there is no grid to
  // refill yet.
  if (database == nullptr || columnsIndex_ == 0) return;
  grid::GridModel& c = columns();
  db::DbError error;
  lists::glbl_FillColumnsGrid(c, database->OpenSnapshot(lists::ColumnsQuery(tableNo_), &error));
  lists::glbl_SetRowNumberWidth(c);
  if (c.MaxRows() > 0) {
    // The remembered row may lie past the end of the refilled list, so it is clamped to the rows
    // that came back.
    c.SetRow(std::clamp(rememberedRow_, 1, c.MaxRows()));
    c.SetCol(lists::columns_col::kColumnName);
    c.SetAction(grid::kActionActiveCell);
  }
}

}  // namespace

int FD_ImportCopybook(const std::string& path, int replace, int offsetOption, const std::string& sourceName,
                      int selectedLevel, const std::string& selectedName, int keepRow, int groupItems,
                      int occursMode) {
  CopybookImport import(path, replace, offsetOption, sourceName, selectedLevel, selectedName, keepRow, groupItems,
                        occursMode);
  // The import object's destruction would roll the transaction back by itself, but the grid would
  // go on showing rows that are no longer stored. Abandon refills it before the exception reaches
  // the caller.
  try {
    return import.Run();
  } catch (const cobparser::LoadError&) {
    import.Abandon();
    throw;
  }
}
