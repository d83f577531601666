#pragma once
// frmViewIndexes: the indexes of one table. The grid's Tag and its heading
// cell (0, 3) hold the table's TableNo.
#include <memory>
#include <string>

#include "mapper/lists/grid_fillers.h"
#include "mapper/shell/list_window_base.h"

class IndexesWindow : public ListWindowBase {
  Q_OBJECT

 public:
  static constexpr long kHelpContext = 1070;
  static constexpr int kIcon = 116;

  // The load step: sets the grid up and fills it from rs, which it consumes.
  IndexesWindow(std::unique_ptr<db::Snapshot> rs, const std::string& tableNo,
                const lists::OwnerLookup& owners, QWidget* parent = nullptr);

 protected:
  void Form_Unload() override;
};
