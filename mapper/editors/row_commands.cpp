#include "mapper/editors/row_commands.h"

#include <algorithm>
#include <map>

#include "mapper/datatypes/data_types.h"
#include "mapper/edition.h"
#include "mapper/editors/standard_openers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/resources/string_table.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/menu_update.h"
#include "mapper/shell/shell_globals.h"
#include "mapper/shell/shell_messages.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/grid/grid_model.h"

namespace editors {
namespace {

constexpr char kStartMarker[] = "!s";
constexpr char kEndMarker[] = "!e";

std::map<EditorId, EditorOpener>& InstalledOpeners() {
  static std::map<EditorId, EditorOpener> openers;
  return openers;
}

EditorOpener OpenerOf(EditorId editor) {
  auto& installed = InstalledOpeners();
  const auto found = installed.find(editor);
  if (found != installed.end()) return found->second;
  return StandardOpener(editor);
}

bool IsUsedSlot(int index) {
  return index >= 1 && index <= glbl_ListWindowSlotCount() && g_ListWindowInfo[index].Kind != kKindNone &&
         g_ListWindows[index] != nullptr;
}

grid::GridModel* GridOf(int index) { return IsUsedSlot(index) ? g_ListWindows[index]->Grid() : nullptr; }

// Shows the chosen editor; false when it has no opener.
bool Open(const EditorChoice& choice, int windowIndex) {
  const EditorOpener opener = OpenerOf(choice.editor);
  if (!opener) return false;
  EditorRequest request;
  request.choice = choice;
  request.caption = res::LoadResString(choice.captionId);
  request.grid = GridOf(windowIndex);
  request.windowIndex = windowIndex;
  // The window is the active one, so this is g_ActiveRepository.
  request.repository = g_ListWindowInfo[windowIndex].RepositoryNo;
  opener(request);
  return true;
}

void ShowUnsupported() {
  dlg::Dialogs().MessageBox(kUnsupportedText, kUnsupportedTitle, dlg::Icon::Exclamation, dlg::Buttons::OK);
}

void RefreshMenus() {
  glbl_UpdateMenusForWindow(IsUsedSlot(g_ActiveWindow) ? g_ListWindowInfo[g_ActiveWindow].Kind : kKindNone);
}

// The update of a row whose editor the busy cursor was raised for: the editor
// lowers it in its load step; whatever opens nothing lowers it here.
void OpenForUpdate(const EditorChoice& choice, int windowIndex) {
  if (choice.editor == EditorId::Unsupported) {
    ShowUnsupported();
    glbl_EndWait();
    return;
  }
  if (choice.editor == EditorId::None || !Open(choice, windowIndex)) glbl_EndWait();
}

// A double click on a Columns row: a record array's marker row opens the
// array (from its start marker), any other row its column editor.
void UpdateColumnsRow(int windowIndex, grid::GridModel& grid) {
  namespace col = lists::columns_col;
  glbl_BeginWait();
  int row = grid.Row();
  if (grid.cell(row, col::kNativeDataType) == kEndMarker) {
    const std::string startKey = grid.cell(row, col::kOccursDependCol);
    int start = 0;
    for (int r = row - 1; r >= 1 && start == 0 && !startKey.empty(); --r) {
      if (grid.cell(r, col::kKey) == startKey) start = r;
    }
    grid.SetCol(col::kNativeDataType);
    // An end marker without its start marker opens nothing: no column editor
    // may take a marker row for a column.
    if (start == 0) {
      glbl_EndWait();
      return;
    }
    row = start;
    grid.SetRow(row);
  }
  grid.SetCol(col::kNativeDataType);
  if (grid.cell(row, col::kNativeDataType) == kStartMarker) {
    OpenForUpdate(RecordArrayChoice(false), windowIndex);
    return;
  }
  OpenForUpdate(ChooseUpdateEditor(kKindColumns, glbl_GetCatalogType(windowIndex)), windowIndex);
}

}  // namespace

void SetEditorOpener(EditorId editor, EditorOpener opener) {
  if (opener) {
    InstalledOpeners()[editor] = std::move(opener);
  } else {
    InstalledOpeners().erase(editor);
  }
}

bool HasEditorOpener(EditorId editor) { return static_cast<bool>(OpenerOf(editor)); }

}  // namespace editors

using namespace editors;

void mnuInsertRow_Click() {
  const int index = g_ActiveWindow;
  grid::GridModel* grid = GridOf(index);
  if (grid == nullptr) return;
  const int kind = g_ListWindowInfo[index].Kind;

  if (kind == kKindColumns && grid->MaxRows() >= glbl_GetMaxColumnCount()) {
    grid->SetRow2(grid->Row());
    grid->SetRow(0);
    glbl_ShowColumnLimit();
    return;
  }
  const bool typed = kind == kKindTables || kind == kKindIndexes || kind == kKindColumns;
  const EditorChoice choice =
      ChooseCreateEditor(kind, typed ? glbl_GetCatalogType(index) : std::string(), edition::kFull && g_SchemaWindowOpen);
  // An editor that is not there yet is not reached: nothing changes.
  if (choice.editor != EditorId::None && !HasEditorOpener(choice.editor)) return;

  grid->SetRow2(grid->Row());
  grid->SetRow(0);
  // A type without an editor opens nothing; the grid keeps Row 0 with the
  // previous row in Row2 until the next click sets Row.
  if (choice.editor == EditorId::None) return;
  Open(choice, index);
  RefreshMenus();
}

void mnuCreateRepeatingGroup_Click() {
  const int index = g_ActiveWindow;
  grid::GridModel* grid = GridOf(index);
  if (grid == nullptr || g_ListWindowInfo[index].Kind != kKindColumns) return;
  const EditorChoice choice = RecordArrayChoice(true);
  if (!HasEditorOpener(choice.editor)) return;

  if (grid->IsBlockSelected()) {
    const int first = std::min(grid->SelBlockRow(), grid->SelBlockRow2());
    grid->SetRow2(first < 1 ? 1 : first);
  } else if (grid->Row() > 0) {
    grid->SetRow2(grid->Row());
  } else if (grid->Row2() == 0) {
    return;
  }
  grid->SetRow(0);
  Open(choice, index);
  RefreshMenus();
}

void glbl_ListRowDblClick(int windowIndex, int col, int row) {
  if (col != 0 || row < 1) return;
  grid::GridModel* grid = GridOf(windowIndex);
  if (grid == nullptr || row > grid->MaxRows()) return;
  // The list window has made the clicked row the current one; so does this.
  grid->SetRow(row);
  const int kind = g_ListWindowInfo[windowIndex].Kind;
  switch (kind) {
    case kKindDataCatalogs:
    case kKindOwners:
      glbl_BeginWait();
      OpenForUpdate(ChooseUpdateEditor(kind, std::string()), windowIndex);
      break;
    case kKindTables:
      glbl_BeginWait();
      OpenForUpdate(ChooseUpdateEditor(kind, glbl_GetCatalogType(windowIndex)), windowIndex);
      break;
    case kKindColumns:
      UpdateColumnsRow(windowIndex, *grid);
      break;
    case kKindIndexes: {
      // The index editor is opened without the busy cursor.
      const EditorChoice choice = ChooseUpdateEditor(kind, glbl_GetCatalogType(windowIndex));
      if (choice.editor == EditorId::Index) Open(choice, windowIndex);
      break;
    }
    default:
      break;
  }
}
