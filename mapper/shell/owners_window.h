#pragma once
// frmViewOwners: the owners of one repository (at most one such window per
// repository).
#include <memory>

#include "mapper/shell/list_window_base.h"

namespace db {
class Snapshot;
}

class OwnersWindow : public ListWindowBase {
  Q_OBJECT

 public:
  static constexpr long kHelpContext = 1019;
  static constexpr int kIcon = 111;

  // The load step: sets the grid up and fills it from rs, which it consumes.
  explicit OwnersWindow(std::unique_ptr<db::Snapshot> rs, QWidget* parent = nullptr);

 protected:
  void Form_Unload() override;

 private:
  void Fill(std::unique_ptr<db::Snapshot> rs);
};
