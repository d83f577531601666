#pragma once
// frmIDMSRecSelect, "Import - IDMS Record Select" (full edition): the records
// of the loaded schema that its subschema keeps, and the records picked for
// import in the order picked. The table's own record and the records of its
// path are picked when it opens. Continue takes the picked records' COBOL
// text out of the schema report; Cancel imports nothing.
#include <QDialog>

#include <optional>
#include <string>

#include "mapper/import/record_extract.h"

class QLabel;
class QListWidget;
class QPushButton;
class SchemaWindow;

class frmIDMSRecSelect : public QDialog {
  Q_OBJECT

 public:
  static constexpr long kHelpContext = 1029;

  // The load step, on the loaded schema and the active list window.
  explicit frmIDMSRecSelect(const SchemaWindow& schema, QWidget* parent = nullptr);

  // Adds the name to lstSelected when lstSchema holds it.
  void lcl_PreselectRecord(const std::string& name);

  void cmdSelect_Click();
  void cmdDeselect_Click();
  // E0022 with nothing picked; otherwise the extraction, after which the
  // dialog closes (accepted) unless a message said why it could not be done.
  void cmdContinue_Click();
  void cmdCancel_Click();

  // What Continue took out of the report; nullopt before.
  const std::optional<idms::Extraction>& extraction() const { return extraction_; }

  QListWidget* lstSchema() const { return lstSchema_; }
  QListWidget* lstSelected() const { return lstSelected_; }
  QPushButton* cmdSelect() const { return cmdSelect_; }
  QPushButton* cmdDeselect() const { return cmdDeselect_; }
  QPushButton* cmdContinue() const { return cmdContinue_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }

 private:
  void Form_Load();
  void PreselectFromTablesRow();
  std::vector<idms::RecordPick> Picks() const;

  const SchemaWindow& schema_;
  std::optional<idms::Extraction> extraction_;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QListWidget* lstSchema_ = nullptr;
  QListWidget* lstSelected_ = nullptr;
  QPushButton* cmdSelect_ = nullptr;
  QPushButton* cmdDeselect_ = nullptr;
  QPushButton* cmdContinue_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};
