#pragma once
// frmOpenSchema: a loaded IDMS schema for reference (full edition), an MDI
// child of the frame. It shows the schema report's path, the schema's name
// and version, its records and its sets with their owners and members, and
// once a subschema is applied, the subschema's name and path with the
// records and sets outside it hidden. At most one is registered as the
// loaded reference; the IDMS table editor and the record import read it
// through the SchemaReference view (mapper/shell/schema_reference.h).
#include <QMdiSubWindow>
#include <QPointer>
#include <string>

#include "mapper/import/schema_report.h"
#include "mapper/shell/activated_window.h"
#include "mapper/shell/schema_reference.h"
#include "platform/grid/grid_model.h"

class QLabel;
class QMdiArea;

namespace grid {
class GridView;
}

class SchemaWindow : public QMdiSubWindow, public SchemaReference, public ActivatedWindow {
  Q_OBJECT

 public:
  static constexpr long kHelpContext = 1022;

  // The load step: user font, icon, caption, labels and both grids.
  explicit SchemaWindow(QWidget* parent = nullptr);
  ~SchemaWindow() override;

  // lblSchemaFile: the report's path, exactly as chosen.
  const std::string& SchemaFile() const { return schemaFile_; }
  // lblSubschemaFile: the applied subschema's path; "" without one.
  const std::string& SubschemaFile() const { return subschemaFile_; }
  // The report as read, its names in bytes.
  const idms::Schema& Report() const { return report_; }

  // SchemaReference: the labels and the grids as shown.
  std::string SchemaName() const override { return schemaName_; }
  std::string SubschemaName() const override { return subschemaName_; }
  std::string SchemaVersion() const override { return version_; }
  // grdRecs: column 1 the record name, 2 (hidden) its report line.
  const grid::GridModel& RecordsGrid() const override { return records_; }
  // grdSets: columns 1 to 3 set, owner and member, 4 (hidden) the report
  // line on a set's first row, 5 (hidden) "Y" for a member linked to its owner.
  const grid::GridModel& SetsGrid() const override { return sets_; }

  // The loader's: the window joins the frame's MDI area and shows.
  void ShowInFrame();
  void SetSchemaFile(const std::string& path);
  // The names, the caption "IDMS Schema <name>" and the rows of the report.
  void Fill(idms::Schema report);
  // Applies a subschema: its rows alone are shown.
  void ShowSubschema(const std::string& path, const idms::Subschema& subschema);
  // No subschema: both labels empty, every row shown.
  void ClearSubschema();

  // Becomes the loaded reference (g_SchemaWindow, g_SchemaWindowOpen).
  void Register();

  // The Activate step: no list window is active while this one is.
  void Form_Activate() override;

 protected:
  // The Unload step: closing the registered window ends the registration.
  void closeEvent(QCloseEvent* event) override;

 private:
  void Unregister();
  void SetSubschemaLabels(const std::string& name, const std::string& path);

  QLabel* lblSchemaFile_ = nullptr;
  QLabel* lblSchemaName_ = nullptr;
  QLabel* lblVersion_ = nullptr;
  QLabel* lblSubschemaName_ = nullptr;
  QLabel* lblSubschemaFile_ = nullptr;
  grid::GridModel records_;
  grid::GridModel sets_;
  grid::GridView* recordsView_ = nullptr;
  grid::GridView* setsView_ = nullptr;
  idms::Schema report_;
  std::string schemaFile_, subschemaFile_;
  std::string schemaName_, subschemaName_, version_;
};

// The registered window; nullptr when none is.
extern QPointer<SchemaWindow> g_SchemaWindow;

// The loaded reference: g_SchemaWindow while g_SchemaWindowOpen is set;
// nullptr otherwise.
SchemaWindow* glbl_LoadedSchema();
