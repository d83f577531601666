#pragma once
// What the editor dialogs share: the record buffer they edit (a list window's
// grid, whose Row on opening tells the mode: 0 create, 1 or more update that
// row) and its repository, a column of labelled fields above the OK and Cancel
// buttons, the end of the load step, and Cancel, which after a create puts the
// previously current row back. The opener sets the caption and shows the
// dialog modally.
#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dbengine/db_engine.h"
#include "platform/grid/grid_model.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;

namespace editors {
// One character unit of the widget's font (the width of "M"): field widths
// are given in characters.
int CharWidth(const QWidget* widget);
}  // namespace editors

class EditorDialog : public QDialog {
  Q_OBJECT

 public:
  QPushButton* cmdOK() const { return cmdOK_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }

  // A labelled field in row `row` of a frame's grid (the label named
  // labelName, the field fieldName and the label's buddy); row moves on.
  static QLabel* AddFrameRow(QGridLayout* frame, int& row, const char* labelName, QWidget* field,
                             const char* fieldName);

  virtual void cmdOK_Click() = 0;
  void cmdCancel_Click();
  // Esc and the close button cancel like cmdCancel.
  void reject() override;

 protected:
  EditorDialog(grid::GridModel& grid, int repository, const char* formName, QWidget* parent);

  // A string-table text as a caption.
  static QString Res(int id);

  // Puts the field, named fieldName, with a label named labelName in the next
  // row of the fields; returns the label.
  QLabel* AddField(const char* labelName, QWidget* field, const char* fieldName, Qt::Alignment alignment = {});
  // F1 opens the help file at this topic.
  void SetHelpContext(long context);
  // Puts a field without a label of its own (a check box, a frame of
  // options, a panel) across the next row of the fields.
  void AddWideField(QWidget* field, const char* fieldName);
  // A label named labelName for the field named fieldName inside a frame;
  // the field is the label's buddy. The caller places both.
  static QLabel* FrameLabel(QWidget* frame, const char* labelName, QWidget* field, const char* fieldName);
  // Tab reaches the fields in this order (hidden and disabled ones are
  // skipped as the user moves), then OK and Cancel; the first field has the
  // focus when the dialog opens.
  void SetFieldTabOrder(const std::vector<QWidget*>& fields);
  // Tab reaches a pair of option buttons at the chosen one (the first when
  // neither is chosen), as in every dialog; the arrow keys move between them.
  static void TabToChosenOption(QRadioButton* first, QRadioButton* second);
  // The captions of OK and Cancel.
  void SetButtonCaptions();
  void EnableOK();
  // The load step's end, whichever the mode: OK waits for a change, the busy
  // cursor goes.
  void EndLoad();

  // Whether name may stand in nameCol of the grid (letter case ignored). An
  // update keeping the row's own text passes unchecked; any other name,
  // the row's own in other letter case included, must be unique.
  bool NameIsUnique(int nameCol, const std::string& name) const;

  // A row writer of the repository tables (INSERT or UPDATE).
  using RowWriter = int16_t (*)(int repository, grid::GridModel& grid, db::DbError* error);
  // The end of OK in the lists sorted by name: the row goes to the name's
  // sorted place (a new one with a new key from keyTable in keyCol), fillRow
  // writes the fields into it and the writer of the mode stores it; then the
  // dialog closes. A database error is reported with the engine's message and
  // leaves the dialog open and the grid as it was. Lowers the busy cursor.
  void SaveSortedRow(const std::string& name, const char* keyTable, int keyCol,
                     const std::function<void(grid::GridModel&)>& fillRow, RowWriter insertRow, RowWriter updateRow);

  // The same with a writer that stores the placed row itself (create tells
  // the mode), for editors whose save writes more than the row.
  using PlacedRowWriter = std::function<bool(grid::GridModel&, bool create, db::DbError*)>;
  void SaveSortedRow(const std::string& name, const char* keyTable, int keyCol,
                     const std::function<void(grid::GridModel&)>& fillRow, const PlacedRowWriter& writeRow);

  // The end of OK in the column editors: a new column is appended with a new
  // key, SeqNo takes the row number, fillRow writes the fields into the row
  // and the Columns writer of the mode stores it; then the dialog closes. A
  // database error is reported with the engine's message and leaves the
  // dialog open and the grid as it was. Lowers the busy cursor.
  void SaveColumnRow(const std::function<void(grid::GridModel&)>& fillRow);

  grid::GridModel& grid_;
  const int repository_;

 private:
  // Closes the dialog after a save, or reports why it failed.
  void FinishSave(bool saved);
  // Puts the field's tab stops after those of the fields before it.
  void PlaceInTabOrder(QWidget* field);

  db::DbError lastSaveError_;
  QGridLayout* fields_ = nullptr;
  int fieldRows_ = 0;
  QWidget* lastTabStop_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  bool cancelled_ = false;
};
