/*
 * Shows a schema report in an MDI window with one grid for records and one for sets, and offers it
 * to the rest of the program as the loaded reference. The constructor builds the labels and the
 * empty grids, Fill takes over a report and writes its rows, and ShowSubschema then hides the rows
 * a subschema leaves out. Grid row n stands for entry n - 1 of the kept report, and both filling
 * and hiding depend on that. Registration is shared state in two globals and the list registry; it
 * is set in one place and withdrawn when the registered window closes or is destroyed.
 */
#include "mapper/import/schema_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include "mapper/import/reference_window.h"
#include "mapper/import/text_file.h"
#include "mapper/lists/grid_fillers.h"
#include "mapper/menustate/menu_state.h"
#include "mapper/resources/images.h"
#include "mapper/shell/fonts.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/menu_update.h"
#include "mapper/shell/shell_globals.h"
#include "platform/grid/grid_view.h"

// A QPointer turns null by itself once the window is destroyed, so it cannot be left pointing at a
// deleted window.
QPointer<SchemaWindow> g_SchemaWindow;

namespace {

// The grids are created with these column counts, so they must agree with the column tables below:
// two entries for records, five for sets.
constexpr int kRecordCols = 2;
constexpr int kSetCols = 5;

struct Column {
  int col;
  const char* heading;
  double width;  // character units; 0: hidden
};
// The line number gets no heading and width 0, which SetUpGrid turns into a hidden column: the
// value can be read from the grid without being shown.
constexpr Column kRecordColumns[] = {
    {schema_recs_col::kRecordName, "Record Name", 56},
    {schema_recs_col::kLineNumber, "", 0},
};
constexpr Column kSetColumns[] = {
    {schema_sets_col::kSetName, "Set Name", 20},
    {schema_sets_col::kOwner, "Owner Record", 18},
    {schema_sets_col::kMember, "Member Record", 18},
    {schema_sets_col::kLineNumber, "", 0},
    {schema_sets_col::kLinked, "", 0},
};

// N is deduced from the table, so a table of any length fits. Row 0 takes the headings; data rows
// start at 1.
template <std::size_t N>
void SetUpGrid(grid::GridModel& grid, const Column (&columns)[N]) {
  for (const Column& c : columns) {
    grid.setCell(0, c.col, c.heading);
    grid.SetColWidth(c.col, c.width);
    grid.SetColHidden(c.col, c.width == 0);
    grid.SetColumnLock(c.col, true);
  }
  lists::glbl_SetRowNumberWidth(grid);
}

// The pixels the view needs for the row numbers and every shown column.
int ShownPixels(const grid::GridView& view, const grid::GridModel& grid) {
  // Column 0 holds the row numbers and is always counted; the loop adds the data columns from 1
  // on.
  int width = view.pixelsForWidth(grid.ColWidth(0));
  for (int col = 1; col <= grid.MaxCols(); ++col) {
    if (!grid.ColHidden(col)) width += view.pixelsForWidth(grid.ColWidth(col));
  }
  return width;
}

}  // namespace

SchemaWindow::SchemaWindow(QWidget* parent) : QMdiSubWindow(parent), records_(0, kRecordCols), sets_(0, kSetCols) {
  setObjectName(QStringLiteral("frmOpenSchema"));
  // Closing deletes the window, so the destructor runs after closeEvent and calls Unregister a
  // second time, which then finds nothing to do.
  setAttribute(Qt::WA_DeleteOnClose);
  setProperty("helpContext", static_cast<qlonglong>(kHelpContext));

  auto* body = new QWidget(this);
  lblSchemaFile_ = ValueLabel("lblSchemaFile", body, QStringLiteral("Schema file"));
  QLabel* label1 = PlainLabel("Label1", body, QStringLiteral("Schema Name:"));
  QLabel* label2 = PlainLabel("Label2", body, QStringLiteral("Schema Version:"));
  QLabel* label3 = PlainLabel("Label3", body, QStringLiteral("Subschema Name:"));
  lblSchemaName_ = ValueLabel("lblSchemaName", body, label1->text());
  lblVersion_ = ValueLabel("lblVersion", body, label2->text());
  lblSubschemaName_ = ValueLabel("lblSubschemaName", body, label3->text());
  lblSubschemaFile_ = ValueLabel("lblSubschemaFile", body, QStringLiteral("Subschema file"));

  SetUpGrid(records_, kRecordColumns);
  SetUpGrid(sets_, kSetColumns);
  auto* grids = new QSplitter(Qt::Horizontal, body);
  recordsView_ = new grid::GridView(&records_, grids);
  recordsView_->setObjectName(QStringLiteral("grdRecs"));
  recordsView_->setAccessibleName(QStringLiteral("Records"));
  setsView_ = new grid::GridView(&sets_, grids);
  setsView_->setObjectName(QStringLiteral("grdSets"));
  setsView_->setAccessibleName(QStringLiteral("Sets"));

  auto* names = new QGridLayout;
  names->addWidget(label1, 0, 0);
  names->addWidget(lblSchemaName_, 0, 1);
  names->addWidget(label2, 1, 0);
  names->addWidget(lblVersion_, 1, 1);
  names->addWidget(label3, 2, 0);
  names->addWidget(lblSubschemaName_, 2, 1);
  names->setColumnStretch(1, 1);
  auto* layout = new QVBoxLayout(body);
  layout->addWidget(lblSchemaFile_);
  layout->addLayout(names);
  layout->addWidget(lblSubschemaFile_);
  layout->addWidget(grids, 1);
  setWidget(body);

  glbl_ApplyFont(this);
  setWindowIcon(res::SchemaWindowIcon());
  setWindowTitle(QStringLiteral("IDMS Schema"));
  // Both grids whole, each with room for its frame and a scroll bar.
  const int scroll = recordsView_->verticalScrollBar()->sizeHint().width() + 4 * recordsView_->frameWidth();
  const int recordsWidth = ShownPixels(*recordsView_, records_) + scroll;
  const int setsWidth = ShownPixels(*setsView_, sets_) + scroll;
  const int margins = layout->contentsMargins().left() + layout->contentsMargins().right();
  resize(recordsWidth + setsWidth + grids->handleWidth() + margins + 16, 400);
  // Gives each grid the width measured for it; the splitter would otherwise divide the space by
  // its own rules.
  grids->setSizes({recordsWidth, setsWidth});
}

// Unregisters here too, for a window deleted without being closed. The grids are members and die
// right after this body, while child widgets would live on until the base class destructor; hence
// the explicit deletes. A deleted child leaves its parent, so Qt does not delete it again.
SchemaWindow::~SchemaWindow() {
  Unregister();
  // The views detach from the grids when they go; they must go first.
  delete recordsView_;
  delete setsView_;
}

void SchemaWindow::ShowInFrame() {
  ShowReferenceWindow(this);
}

void SchemaWindow::SetSchemaFile(const std::string& path) {
  schemaFile_ = path;
  lblSchemaFile_->setText(QString::fromStdString(path));
}

// Takes the report by value and moves it into report_; from then on only report_ may be read. It
// keeps the names as bytes, because subschema names are matched byte for byte, while labels and
// cells get UTF-8.
void SchemaWindow::Fill(idms::Schema report) {
  report_ = std::move(report);
  schemaName_ = Latin1ToUtf8(report_.name);
  version_ = Latin1ToUtf8(report_.version);
  lblSchemaName_->setText(QString::fromStdString(schemaName_));
  lblVersion_->setText(QString::fromStdString(version_));
  setWindowTitle(QString::fromStdString("IDMS Schema " + schemaName_));
  SetSubschemaLabels("", "");

  records_.SetMaxRows(static_cast<int>(report_.records.size()));
  for (int row = 1; row <= records_.MaxRows(); ++row) {
    const idms::Record& record = report_.records[static_cast<std::size_t>(row - 1)];
    records_.setCell(row, schema_recs_col::kRecordName, Latin1ToUtf8(record.name));
    records_.setCell(row, schema_recs_col::kLineNumber, std::to_string(record.line));
  }
  sets_.SetMaxRows(static_cast<int>(report_.sets.size()));
  for (int row = 1; row <= sets_.MaxRows(); ++row) {
    const idms::SetMember& set = report_.sets[static_cast<std::size_t>(row - 1)];
    sets_.setCell(row, schema_sets_col::kSetName, Latin1ToUtf8(set.set));
    sets_.setCell(row, schema_sets_col::kOwner, Latin1ToUtf8(set.owner));
    sets_.setCell(row, schema_sets_col::kMember, Latin1ToUtf8(set.member));
    // Only a set's first row has a line. For a set with two members, the second row carries 0 and
    // no number is written.
    if (set.line > 0) sets_.setCell(row, schema_sets_col::kLineNumber, std::to_string(set.line));
    sets_.setCell(row, schema_sets_col::kLinked, set.linked ? "Y" : "N");
  }
  // Done again now that the number of rows is known.
  lists::glbl_SetRowNumberWidth(records_);
  lists::glbl_SetRowNumberWidth(sets_);
}

// Needs the report that filled the grids, since the flags are parallel to its vectors: row 1 reads
// flag 0. Every row is set to hidden or shown, so a second subschema replaces the first without a
// ClearSubschema in between.
void SchemaWindow::ShowSubschema(const std::string& path, const idms::Subschema& subschema) {
  const idms::Visibility shown = idms::SubschemaVisibility(report_, subschema);
  for (int row = 1; row <= records_.MaxRows(); ++row)
    records_.SetRowHidden(row, !shown.records[static_cast<std::size_t>(row - 1)]);
  for (int row = 1; row <= sets_.MaxRows(); ++row)
    sets_.SetRowHidden(row, !shown.sets[static_cast<std::size_t>(row - 1)]);
  SetSubschemaLabels(Latin1ToUtf8(subschema.name), path);
}

void SchemaWindow::ClearSubschema() {
  for (int row = 1; row <= records_.MaxRows(); ++row) records_.SetRowHidden(row, false);
  for (int row = 1; row <= sets_.MaxRows(); ++row) sets_.SetRowHidden(row, false);
  SetSubschemaLabels("", "");
}

// Sets the stored strings and the labels together, so that the accessors and the display agree.
void SchemaWindow::SetSubschemaLabels(const std::string& name, const std::string& path) {
  subschemaName_ = name;
  subschemaFile_ = path;
  lblSubschemaName_->setText(QString::fromStdString(name));
  lblSubschemaFile_->setText(QString::fromStdString(path));
}

// Takes over from any window registered before without closing it. That window's later Unregister
// sees that the pointer is no longer its own and leaves this registration in place.
void SchemaWindow::Register() {
  g_SchemaWindow = this;
  glbl_RegisterSchemaReference(this);
  g_SchemaWindowOpen = true;
}

void SchemaWindow::Unregister() {
  // Another window (one being loaded, or one replaced) leaves the
  // registration alone.
  if (g_SchemaWindow != this) return;
  g_SchemaWindowOpen = false;
  glbl_RegisterSchemaReference(nullptr);
  g_SchemaWindow = nullptr;
}

void SchemaWindow::Form_Activate() {
  g_ActiveWindow = 0;
  glbl_UpdateMenusForWindow(kKindNone);
}

// Unregisters first, so the reference is withdrawn while the window still exists. Accepting after
// the base class has run lets the close go through whatever the base class decided.
void SchemaWindow::closeEvent(QCloseEvent* event) {
  Unregister();
  QMdiSubWindow::closeEvent(event);
  event->accept();
}

// Yields nullptr when the flag is clear, and also when the window is gone, because the QPointer is
// then null.
SchemaWindow* glbl_LoadedSchema() { return g_SchemaWindowOpen ? g_SchemaWindow.data() : nullptr; }
