/*
 * Fills a combo box with a repository's cached owners and turns its state into the name and
 * OwnerID of a grid row. The ID selected by program and a flag for the user's own choice decide
 * together which ID is stored. LoadOwners resets both, so it has to run before SelectOwnerById.
 */
#include "mapper/editors/owner_combo_box.h"

#include "mapper/writers/owner_cache.h"
#include "platform/grid/grid_model.h"

OwnerComboBox::OwnerComboBox(QWidget* parent) : ListComboBox(parent) {
  // Qt emits activated for a user's action but not for setCurrentIndex, so a selection by program
  // does not count as a choice.
  connect(this, &QComboBox::activated, this, [this] { userChose_ = true; });
}

void OwnerComboBox::LoadOwners(int repository) {
  clear();
  for (const OwnerEntry& entry : writers::OwnerEntriesOf(repository)) {
    // "SYSA  " becomes "SYSA"; a name of blanks only finds no end and gives an empty entry.
    const size_t end = entry.OwnerName.find_last_not_of(' ');
    addItem(QString::fromStdString(end == std::string::npos ? std::string() : entry.OwnerName.substr(0, end + 1)),
            QString::number(entry.OwnerID));
  }
  setCurrentIndex(-1);
  selectedId_.clear();
  userChose_ = false;
}

void OwnerComboBox::SelectOwnerById(const std::string& ownerId) {
  selectedId_ = ownerId;
  setCurrentIndex(ownerId.empty() ? -1 : findData(QString::fromStdString(ownerId)));
}

std::string OwnerComboBox::OwnerIdToStore() const {
  // Once the user has chosen, the loaded ID no longer counts, even if the choice was to clear the
  // box: that stores "0".
  if (!userChose_ && !selectedId_.empty()) return selectedId_;
  const int index = currentIndex();
  return index < 0 ? "0" : itemData(index).toString().toStdString();
}

namespace editors {

std::string OwnerKeyForName(int repository, const std::string& ownerName) {
  if (ownerName.empty()) return "0";
  const auto id = writers::OwnerIdOfName(repository, ownerName);
  return id ? std::to_string(*id) : "0";
}

void WriteOwnerColumns(grid::GridModel& grid, int nameCol, int keyCol, int repository, const std::string& ownerName) {
  grid.setCell(grid.Row(), nameCol, ownerName);
  grid.setCell(grid.Row(), keyCol, OwnerKeyForName(repository, ownerName));
}

void WriteOwnerColumns(grid::GridModel& grid, int nameCol, int keyCol, const OwnerComboBox& owner) {
  grid.setCell(grid.Row(), nameCol, owner.currentText().toStdString());
  grid.setCell(grid.Row(), keyCol, owner.OwnerIdToStore());
}

}  // namespace editors
