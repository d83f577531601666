#pragma once
// The owner combo box of the table and index editors: the owners of one
// repository from the owner cache, trailing blanks removed, in cache order
// (owner name order). Delete clears the selection, as a choice of the user.
// A row's owner is selected by its OwnerID; an ID the cache does not know is
// kept, so a save that does not touch the owner never loses it.
#include "mapper/editors/list_combo_box.h"

#include <string>

namespace grid {
class GridModel;
}

class OwnerComboBox : public ListComboBox {
  Q_OBJECT

 public:
  explicit OwnerComboBox(QWidget* parent = nullptr);

  // Fills the list from the cache entries of the repository; nothing selected.
  void LoadOwners(int repository);

  // Selects the entry whose OwnerID is ownerId (a stored row's owner, or a
  // proposal). An ID without entry selects nothing and is kept as the owner
  // to store until the user chooses.
  void SelectOwnerById(const std::string& ownerId);
  // The OwnerID to store: the selected one while the user has not chosen,
  // afterwards the chosen entry's; "0" for none.
  std::string OwnerIdToStore() const;
  // Whether the user has chosen an entry (or cleared the choice) since the load.
  bool userChose() const { return userChose_; }

 private:
  std::string selectedId_;  // the ID given to SelectOwnerById
  bool userChose_ = false;
};

namespace editors {

// What the owner columns of a row take on OK: the combo's text, and the
// OwnerID of the repository's cache entry of that name ("0" for no owner).
std::string OwnerKeyForName(int repository, const std::string& ownerName);
void WriteOwnerColumns(grid::GridModel& grid, int nameCol, int keyCol, int repository, const std::string& ownerName);
// The same from an owner combo box: its text, and the OwnerID it holds.
void WriteOwnerColumns(grid::GridModel& grid, int nameCol, int keyCol, const OwnerComboBox& owner);

}  // namespace editors
