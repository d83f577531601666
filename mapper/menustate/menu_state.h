#pragma once
// Which list-dependent commands of the frame make sense for the active list
// window: one pure function of the window's kind, whether its grid has rows and
// its catalog type. The frame applies the result to its menu items and the
// tool-bar buttons that share their state.
#include <string>

// Kinds of list window (0: none).
enum ListKind : int {
  kKindNone = 0,
  kKindDataCatalogs = 1,
  kKindTables = 2,
  kKindColumns = 3,
  kKindOwners = 4,
  kKindIndexes = 5,
};

struct MenuState {
  std::string insertCaption;  // mnuInsertRow
  std::string deleteCaption;  // mnuDeleteRow
  bool closeDatabase = false;        // mnuCloseDatabase, button 2
  bool generateUse = false;          // mnuGenerateUSE, button 4
  bool import = false;               // mnuImport, button 3
  bool insertRow = false;            // mnuInsertRow, button 6
  bool deleteRow = false;            // mnuDeleteRow, button 7
  bool createRepeatingGroup = false; // mnuCreateRepeatingGroup, no button
  bool moveUp = false;               // mnuMoveUp, button 8
  bool moveDown = false;             // mnuMoveDown, button 9
  bool owners = false;               // mnuOwners, button 10
  bool tables = false;               // mnuTables, button 11
  bool indexes = false;              // mnuIndexes, button 12
  bool columns = false;              // mnuColumns, button 13
  bool operator==(const MenuState&) const = default;
};

struct ActiveListFacts {
  bool exists = false;       // there is an active list window (g_ActiveWindow > 0)
  bool hasRows = false;      // its grid has at least one row
  std::string kindName;      // "Table" etc.; "" without an active list window
  std::string catalogType;   // catalog type of the active window's Data Catalog
};

// createPrefix and deletePrefix are the string-table texts "Create a new " and
// "Delete the selected ".
MenuState ComputeMenuState(int kind, const ActiveListFacts& active, const std::string& createPrefix,
                           const std::string& deletePrefix);
