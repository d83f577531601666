/*
 * Ties one dialog to the loaded DBD: a table naming another DBD brings a warning, then SetAside
 * drops both the flag and the pointer, so later name checks return at once.
 */
#include "mapper/editors/dbd_reference.h"

#include <QDialog>

#include "mapper/import/import_dialogs.h"
#include "mapper/shell/shell_globals.h"

namespace editors {

DbdReference::DbdReference(QDialog* dialog)
    : QObject(dialog), dbd_(glbl_LoadedDbd()), flag_(dialog, g_DbdWindowOpen) {}

void DbdReference::CheckTableDbdName(const std::string& tableDbdName) {
  if (dbd_ == nullptr || tableDbdName == dbd_->DbdName()) return;
  ShowImportBox(kDbdMismatchText, kDbdMismatchTitle, dlg::Icon::None, dlg::Buttons::OK);
  SetAside();
}

void DbdReference::SetAside() {
  flag_.SetAside();
  dbd_ = nullptr;
}

}  // namespace editors
