#pragma once
// What the HSK table and column editors share: a text box and a list that
// take turns in one place of the dialog (the list while a DBD is consulted),
// and the loading of a stored segment name into such a list.
#include <string>
#include <vector>

class QComboBox;
class QWidget;

namespace editors {

// A field place holding both controls, side by side; the caller shows one.
QWidget* SharedPlace(QWidget* parent, QWidget* textBox, QWidget* list);

// Replaces the list's entries; nothing chosen.
void FillNames(QComboBox* list, const std::vector<std::string>& names);

// Chooses the entry equal to the stored name and returns its index. A stored
// name the list lacks is added and chosen, so a save keeps it; an empty name
// chooses nothing (-1).
int ChooseStoredName(QComboBox* list, const std::string& name);

}  // namespace editors
