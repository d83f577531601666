/*
 * Builds the MDI child that shows one DBD, and answers which window is the loaded reference. The
 * constructor lays out the labels and binds the view to the segment model inside grids_, so that a
 * later Fill has only the models and the name label to change. The loader gives the path through
 * SetDbdFile and the content through Fill. glbl_LoadedDbd needs both g_DbdWindowOpen and a living
 * g_DbdWindow, and closing the registered window clears the flag.
 */
#include "mapper/import/dbd_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "mapper/import/reference_window.h"
#include "mapper/import/text_file.h"
#include "mapper/resources/images.h"
#include "mapper/resources/string_table.h"
#include "mapper/shell/fonts.h"
#include "mapper/shell/shell_globals.h"
#include "mapper/shell/shell_images.h"
#include "platform/grid/grid_view.h"

QPointer<DbdWindow> g_DbdWindow;

namespace {

constexpr int kDbdNameLabel = 2279;  // "DBD Name:"
constexpr double kColumnWidth = 20;  // character units
constexpr double kRowNumberWidth = 3;

}  // namespace

DbdWindow::DbdWindow(QWidget* parent) : QMdiSubWindow(parent) {
  setObjectName(QStringLiteral("frmOpenDBD"));
  // Closing deletes the window, after which a QPointer to it, such as g_DbdWindow, reads as null.
  setAttribute(Qt::WA_DeleteOnClose);
  setProperty("helpContext", static_cast<qlonglong>(kHelpContext));

  auto* body = new QWidget(this);
  lblDBDFile_ = ValueLabel("lblDBDFile", body, QStringLiteral("DBD file"));
  QLabel* label1 = PlainLabel("Label1", body);
  label1->setText(QString::fromStdString(res::LoadResString(kDbdNameLabel)));
  lblDBDName_ = PlainLabel("lblDBDName", body);
  lblDBDName_->setAccessibleName(label1->text());

  grid::GridModel& segments = grids_.segments();
  // Row 0 carries the headings; segments start at row 1.
  segments.setCell(0, dbd::segments_col::kName, "Segment Name");
  segments.setCell(0, dbd::segments_col::kParent, "Parent Name");
  segments.SetColWidth(0, kRowNumberWidth);
  for (int col = 1; col <= segments.MaxCols(); ++col) {
    segments.SetColWidth(col, kColumnWidth);
    segments.SetColumnLock(col, true);
  }
  view_ = new grid::GridView(&segments, body);
  view_->setObjectName(QStringLiteral("grdDBD"));
  view_->setAccessibleName(QStringLiteral("Segments"));

  auto* name = new QHBoxLayout;
  name->addWidget(label1);
  name->addWidget(lblDBDName_, 1);
  auto* layout = new QVBoxLayout(body);
  layout->addWidget(lblDBDFile_);
  layout->addLayout(name);
  layout->addWidget(view_, 1);
  setWidget(body);

  glbl_ApplyFont(this);
  setWindowIcon(WindowIcon(res::kIconDbd));
  setWindowTitle(QStringLiteral("HSK DBD"));
  // Both columns whole, with room for the frame, the margins and a scroll bar.
  const int margins = layout->contentsMargins().left() + layout->contentsMargins().right();
  // The two columns and the row numbers make 2 * 20 + 3 = 43 character units, which the view turns
  // into pixels.
  resize(view_->pixelsForWidth(2 * kColumnWidth + kRowNumberWidth) + margins +
             view_->verticalScrollBar()->sizeHint().width() + 4 * view_->frameWidth() + 16,
         300);
}

// grids_ is destroyed before the QWidget base deletes its children, so a view left to the base
// would outlive its model.
DbdWindow::~DbdWindow() {
  // The view detaches from the segment list when it goes; it must go first.
  delete view_;
  view_ = nullptr;
}

void DbdWindow::SetDbdFile(const std::string& path) {
  dbdFile_ = path;
  lblDBDFile_->setText(QString::fromStdString(path));
}

// Takes the source still in Latin-1: the name is converted here and the rows in Grids::Fill, so
// text converted beforehand would be converted twice.
void DbdWindow::Fill(const dbd::Source& source) {
  dbdName_ = Latin1ToUtf8(source.name);
  lblDBDName_->setText(QString::fromStdString(dbdName_));
  grids_.Fill(source);
}

void DbdWindow::closeEvent(QCloseEvent* event) {
  // Another window (one being loaded, or one replaced) leaves the flag alone.
  if (g_DbdWindow == this) g_DbdWindowOpen = false;
  QMdiSubWindow::closeEvent(event);
  // Comes after the base handler, so the close goes ahead even if that handler ignored the event.
  event->accept();
}

DbdWindow* glbl_LoadedDbd() { return g_DbdWindowOpen ? g_DbdWindow.data() : nullptr; }
