#pragma once
// The owner combo box of the table and index editors: the owners of one
// repository from the owner cache, trailing blanks removed, in cache order
// (owner name order). Delete clears the selection, as a choice of the user.
#include <QComboBox>

#include <string>

namespace grid {
class GridModel;
}

class OwnerComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit OwnerComboBox(QWidget* parent = nullptr);

  // Fills the list from the cache entries of the repository; nothing selected.
  void LoadOwners(int repository);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

namespace editors {

// What the owner columns of a row take on OK: the combo's text, and the
// OwnerID of the repository's cache entry of that name ("0" for no owner).
std::string OwnerKeyForName(int repository, const std::string& ownerName);
void WriteOwnerColumns(grid::GridModel& grid, int nameCol, int keyCol, int repository, const std::string& ownerName);

}  // namespace editors
