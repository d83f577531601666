#pragma once
// The loaded DBD as an HSK editor consults it. An editor that must not use it
// (its table names another DBD, or the catalog is System 2000) clears the
// registration flag for its own lifetime; the flag comes back when the dialog
// finishes, whichever way it closes, so later dialogs consult the DBD again.
#include <QObject>
#include <QPointer>

#include <string>

#include "mapper/editors/flag_set_aside.h"
#include "mapper/import/dbd_window.h"

class QDialog;

namespace editors {

inline constexpr char kDbdMismatchText[] =
    "(W0003) Table DBD name does not match the loaded DBD.\n\nLoaded DBD information WILL NOT be used!";
inline constexpr char kDbdMismatchTitle[] = "DBD Mismatch";

class DbdReference : public QObject {
  Q_OBJECT

 public:
  // Takes the loaded DBD, if any, for the dialog.
  explicit DbdReference(QDialog* dialog);

  // An updated table whose DBD name is not exactly the loaded DBD's: W0003
  // (with the default pointer), and the DBD is not consulted.
  void CheckTableDbdName(const std::string& tableDbdName);
  // The DBD is not consulted by this dialog.
  void SetAside();

  // The DBD this dialog consults; nullptr for none.
  DbdWindow* Consulted() const { return dbd_.data(); }

 private:
  QPointer<DbdWindow> dbd_;
  FlagSetAside flag_;
};

}  // namespace editors
