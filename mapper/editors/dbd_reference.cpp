#include "mapper/editors/dbd_reference.h"

#include <QDialog>

#include "mapper/import/import_dialogs.h"
#include "mapper/shell/shell_globals.h"

namespace editors {

DbdReference::DbdReference(QDialog* dialog)
    : QObject(dialog), dbd_(glbl_LoadedDbd()), saved_(g_DbdWindowOpen) {
  connect(dialog, &QDialog::finished, this, [this] { Restore(); });
}

DbdReference::~DbdReference() { Restore(); }

void DbdReference::CheckTableDbdName(const std::string& tableDbdName) {
  if (dbd_ == nullptr || tableDbdName == dbd_->DbdName()) return;
  ShowImportBox(kDbdMismatchText, kDbdMismatchTitle, dlg::Icon::None, dlg::Buttons::OK);
  SetAside();
}

void DbdReference::SetAside() {
  g_DbdWindowOpen = false;
  cleared_ = true;
  dbd_ = nullptr;
}

void DbdReference::Restore() {
  if (!cleared_) return;
  g_DbdWindowOpen = saved_;
  cleared_ = false;
}

}  // namespace editors
