#include "mapper/editors/standard_openers.h"

#include <QApplication>

#include "mapper/editors/frm_data_catalog_detail.h"
#include "mapper/editors/frm_index.h"
#include "mapper/editors/frm_occurs.h"
#include "mapper/editors/frm_owner_detail.h"

namespace editors {
namespace {

template <typename Dialog>
void ShowModal(const EditorRequest& request) {
  if (request.grid == nullptr) return;
  Dialog dialog(*request.grid, request.repository, QApplication::activeWindow());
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

}  // namespace

EditorOpener StandardOpener(EditorId editor) {
  switch (editor) {
    case EditorId::DataCatalog: return ShowModal<frmDataCatalogDetail>;
    case EditorId::Owner: return ShowModal<frmOwnerDetail>;
    case EditorId::Index: return ShowIndexEditor;
    case EditorId::RecordArray: return ShowModal<frmOccurs>;
    default: return {};
  }
}

}  // namespace editors
