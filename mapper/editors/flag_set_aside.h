#pragma once
// A registration flag (a reference window is loaded) cleared for one dialog's
// lifetime: the flag comes back when the dialog finishes, whichever way it
// closes, or when it goes, so that later dialogs consult the reference again.
#include <QObject>

class QDialog;

namespace editors {

// Held as a member of the dialog or of an object it owns (no QObject parent).
class FlagSetAside : public QObject {
 public:
  FlagSetAside(QDialog* dialog, bool& flag);
  ~FlagSetAside() override;

  // Clears the flag until the dialog finishes.
  void SetAside();

 private:
  void Restore();

  bool& flag_;
  bool saved_ = false;
  bool cleared_ = false;
};

}  // namespace editors
