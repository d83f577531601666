#pragma once
// frmViewTables: the tables of one Data Catalog. The grid's Tag holds the
// catalog's DBaseID and its heading cell (0, 4) the catalog type.
#include <memory>
#include <string>

#include "mapper/lists/grid_fillers.h"
#include "mapper/shell/list_window_base.h"

class TablesWindow : public ListWindowBase {
  Q_OBJECT

 public:
  static constexpr long kHelpContext = 1021;
  static constexpr int kIcon = 112;

  // The load step: sets the grid up and fills it from rs, which it consumes.
  TablesWindow(std::unique_ptr<db::Snapshot> rs, const std::string& dbaseId,
               const std::string& catalogType, const lists::OwnerLookup& owners,
               QWidget* parent = nullptr);

 protected:
  void Form_Unload() override;
};
