#include "mapper/editors/standard_openers.h"

#include <QApplication>
#include <QLabel>

#include "mapper/editors/frm_column_hsk.h"
#include "mapper/editors/frm_column_idms.h"
#include "mapper/editors/frm_column_ksrf.h"
#include "mapper/editors/frm_column_m204_s2k.h"
#include "mapper/editors/frm_data_catalog_detail.h"
#include "mapper/editors/frm_index.h"
#include "mapper/editors/frm_occurs.h"
#include "mapper/editors/frm_owner_detail.h"
#include "mapper/editors/frm_table_hsk.h"
#include "mapper/editors/frm_table_idms.h"
#include "mapper/editors/frm_table_ksrf.h"
#include "mapper/editors/frm_table_m204.h"
#include "mapper/resources/string_table.h"
#include "mapper/shell/list_registry.h"

namespace editors {
namespace {

// leading: the arguments a dialog takes before the grid (its variant).
template <typename Dialog, auto... leading>
void ShowModal(const EditorRequest& request) {
  if (request.grid == nullptr) return;
  Dialog dialog(leading..., *request.grid, request.repository, QApplication::activeWindow());
  dialog.setWindowTitle(QString::fromStdString(request.caption));
  dialog.exec();
}

// The index editor reads its table's columns through the Indexes window.
void ShowIndexEditor(const EditorRequest& request) {
  if (request.grid == nullptr) return;
  frmIndex dialog(*request.grid, request.repository, request.windowIndex, QApplication::activeWindow());
  dialog.setWindowTitle(QString::fromStdString(request.caption));
  dialog.exec();
}

// An editor whose fields follow the catalog type behind the list window.
template <typename Dialog>
void ShowModalForCatalogType(const EditorRequest& request) {
  if (request.grid == nullptr) return;
  Dialog dialog(*request.grid, request.repository, glbl_GetCatalogType(request.windowIndex),
                QApplication::activeWindow());
  dialog.setWindowTitle(QString::fromStdString(request.caption));
  dialog.exec();
}

// The table editor puts its record first in the tab order when the
// dispatcher asks for it (a new table with a loaded schema).
void ShowTableIDMS(const EditorRequest& request) {
  if (request.grid == nullptr) return;
  frmTableIDMS dialog(*request.grid, request.repository, QApplication::activeWindow());
  dialog.setWindowTitle(QString::fromStdString(request.caption));
  if (request.choice.recordComboFirst) dialog.PutRecordFirstInTabOrder();
  dialog.exec();
}

// The HSK table editor's DBD label follows the catalog type; it is set once
// the dialog has loaded.
void ShowTableHSK(const EditorRequest& request) {
  if (request.grid == nullptr) return;
  frmTableHSK dialog(*request.grid, request.repository, glbl_GetCatalogType(request.windowIndex),
                     QApplication::activeWindow());
  dialog.setWindowTitle(QString::fromStdString(request.caption));
  if (request.choice.dbdLabelId != 0)
    dialog.lblDBDBDName()->setText(QString::fromStdString(res::LoadResString(request.choice.dbdLabelId)));
  dialog.exec();
}

// The HSK column editor reads its table's row in the Tables window.
void ShowColumnHSK(const EditorRequest& request) {
  if (request.grid == nullptr) return;
  frmColumnHSK dialog(*request.grid, request.repository, glbl_GetCatalogType(request.windowIndex),
                      TableOfColumnsWindow(request.windowIndex), QApplication::activeWindow());
  dialog.setWindowTitle(QString::fromStdString(request.caption));
  dialog.exec();
}

}  // namespace

EditorOpener StandardOpener(EditorId editor) {
  switch (editor) {
    case EditorId::DataCatalog: return ShowModal<frmDataCatalogDetail>;
    case EditorId::Owner: return ShowModal<frmOwnerDetail>;
    case EditorId::TableM204: return ShowModal<frmTableM204>;
    case EditorId::ColumnM204: return ShowModal<frmColumnM204S2K, frmColumnM204S2K::Variant::M204>;
    case EditorId::ColumnS2K: return ShowModal<frmColumnM204S2K, frmColumnM204S2K::Variant::S2K>;
    case EditorId::Index: return ShowIndexEditor;
    case EditorId::RecordArray: return ShowModal<frmOccurs>;
    case EditorId::TableKSRF: return ShowModalForCatalogType<frmTableKSRF>;
    case EditorId::ColumnKSRF: return ShowModalForCatalogType<frmColumnKSRF>;
    case EditorId::TableIDMS: return ShowTableIDMS;
    case EditorId::ColumnIDMS: return ShowModal<frmColumnIDMS>;
    case EditorId::TableHSK: return ShowTableHSK;
    case EditorId::ColumnHSK: return ShowColumnHSK;
    default: return {};
  }
}

}  // namespace editors
