/*
 * Clears a caller's flag while a dialog runs and restores its earlier value once, when the dialog
 * finishes or this object is destroyed.
 */
#include "mapper/editors/flag_set_aside.h"

#include <QDialog>

namespace editors {

FlagSetAside::FlagSetAside(QDialog* dialog, bool& flag) : flag_(flag) {
  connect(dialog, &QDialog::finished, this, [this] { Restore(); });
}

FlagSetAside::~FlagSetAside() { Restore(); }

void FlagSetAside::SetAside() {
  // Only the first call saves, or a second would save false.
  if (!cleared_) saved_ = flag_;
  flag_ = false;
  cleared_ = true;
}

void FlagSetAside::Restore() {
  if (!cleared_) return;
  flag_ = saved_;
  cleared_ = false;
}

}  // namespace editors
