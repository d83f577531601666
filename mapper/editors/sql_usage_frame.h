#pragma once
// The SQL Usage frame of the HSK and file column editors: the column's SQL
// data type (an editable list of templates; a chosen template is completed
// from the length), its NULL IS value, and its conversion exit with the Exit
// Active box. The controls carry the names the SQL type procedures look for.
#include <QGroupBox>

#include <string>
#include <vector>

class EditorTextBox;
class QCheckBox;
class QComboBox;
class QLabel;

namespace grid {
class GridModel;
}

namespace editors {

class ConversionExitRule;

class SqlUsageFrame : public QGroupBox {
  Q_OBJECT

 public:
  static constexpr int kNullIsLimit = 32;
  static constexpr int kExitLimit = 8;

  // flagBox: a check box of the editor's own, below the SQL type; nullptr
  // for none.
  explicit SqlUsageFrame(QWidget* parent, QCheckBox* flagBox = nullptr);

  QComboBox* cboSQLDatatype() const { return cboSQLDatatype_; }
  EditorTextBox* txtNullis() const { return txtNullis_; }
  EditorTextBox* txtConversionExit() const { return txtConversionExit_; }
  QCheckBox* chkExitActive() const { return chkExitActive_; }

  // The load step's part, once the dialog has its font: captions, limits,
  // widths, and the SQL types offered, none chosen.
  void Prepare(const std::vector<std::string>& sqlTypes);
  // The cells of a Columns row: SQL type, NULL IS, exit and its flag.
  void LoadRow(const grid::GridModel& grid, int row);
  void FillRow(grid::GridModel& grid, int row) const;

 Q_SIGNALS:
  // The user changed one of the fields.
  void changed();

 private:
  QComboBox* cboSQLDatatype_ = nullptr;
  EditorTextBox* txtNullis_ = nullptr;
  EditorTextBox* txtConversionExit_ = nullptr;
  QCheckBox* chkExitActive_ = nullptr;
  ConversionExitRule* exitRule_ = nullptr;  // owned by txtConversionExit
  QLabel* lblDatatype2_ = nullptr;
  QLabel* lblNullis_ = nullptr;
  QLabel* lblConversionExit_ = nullptr;
};

}  // namespace editors
