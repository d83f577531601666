#pragma once
// frmViewDataCatalogs: the Data Catalogs of one open repository, which the
// window owns. The repository is opened when the window is created and closed
// when it closes.
#include "mapper/shell/list_window_base.h"

namespace db {
class Snapshot;
}

class DataCatalogsWindow : public ListWindowBase {
  Q_OBJECT

 public:
  static constexpr int kGridCols = 12;
  static constexpr long kHelpContext = 1018;

  // The load step: sets the grid up and fills it from the catalog query
  // (which may be nullptr: no rows).
  DataCatalogsWindow(db::Snapshot* catalogs, QWidget* parent = nullptr);

 protected:
  void Form_Unload() override;

 private:
  void SetUpGrid();
  void Fill(db::Snapshot* catalogs);
};
