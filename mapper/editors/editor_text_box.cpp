#include "mapper/editors/editor_text_box.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QValidator>

#include "platform/dialogs/dialog_service.h"

QString FilterInsertedText(const QString& inserted, KeyFilter filter, bool* refused) {
  QString kept;
  kept.reserve(inserted.size());
  bool dropped = false;
  for (QChar c : inserted) {
    const char16_t u = c.unicode();
    bool pass = true;
    switch (filter) {
      case KeyFilter::None:
        break;
      case KeyFilter::NoBlank:
      case KeyFilter::UpperNoBlank:
        pass = u != u' ';
        break;
      case KeyFilter::Upper:
        break;
      case KeyFilter::Digits:
        pass = u >= u'0' && u <= u'9';
        break;
      case KeyFilter::DigitsPoint:
        pass = (u >= u'0' && u <= u'9') || u == u'.';
        break;
    }
    if (!pass) {
      dropped = true;
      continue;
    }
    const bool upper = filter == KeyFilter::Upper || filter == KeyFilter::UpperNoBlank;
    if (upper && u >= u'a' && u <= u'z') c = QChar(static_cast<char16_t>(u - u'a' + u'A'));
    kept.append(c);
  }
  if (refused != nullptr) *refused = dropped;
  return kept;
}

// Sees every change of the text before it is taken. Changes the user makes are
// filtered and limited; the dialog's own setText passes untouched.
class EditorInputGuard : public QValidator {
 public:
  explicit EditorInputGuard(EditorTextBox* box) : QValidator(box), box_(box) {
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { previous_ = text; });
  }

  State validate(QString& input, int& pos) const override {
    if (!box_->userEditing()) return Acceptable;
    // The inserted part is what lies between the text the change kept at the
    // front and at the back.
    const QString& before = previous_;
    qsizetype front = 0;
    const qsizetype shorter = std::min(before.size(), input.size());
    while (front < shorter && before[front] == input[front]) ++front;
    qsizetype back = 0;
    while (back < shorter && before[before.size() - 1 - back] == input[input.size() - 1 - back]) ++back;
    // The insertion ends at the cursor; that settles where it lies when the
    // inserted text repeats its neighbours ("ab" with a "b" typed after "a").
    const qsizetype afterCursor = input.size() - pos;
    if (afterCursor >= 0 && afterCursor <= back) back = afterCursor;
    front = std::min({front, input.size() - back, before.size() - back});
    const QString inserted = input.mid(front, input.size() - front - back);
    if (inserted.isEmpty()) return Acceptable;  // only deleted

    bool refused = false;
    QString kept = FilterInsertedText(inserted, box_->keyFilter(), &refused);
    if (box_->typedLimit() > 0) {
      const qsizetype room = std::max<qsizetype>(0, box_->typedLimit() - (input.size() - inserted.size()));
      if (kept.size() > room) {
        kept.truncate(room);
        refused = refused || box_->beepAtLimit();
      }
    }
    if (refused) dlg::Dialogs().Beep();
    if (kept == inserted) return Acceptable;
    const QString result = input.left(front) + kept + input.right(back);
    // Nothing of the change is left: refuse it, so that the text and its
    // change notifications stay as they were.
    if (result == before) return Invalid;
    input = result;
    pos = static_cast<int>(front + kept.size());
    return Acceptable;
  }

 private:
  EditorTextBox* box_;
  QString previous_;
};

EditorTextBox::EditorTextBox(QWidget* parent) : QLineEdit(parent) {
  guard_ = new EditorInputGuard(this);
  setValidator(guard_);
}

bool EditorTextBox::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
      ++userEditing_;
      const bool handled = QLineEdit::event(e);
      --userEditing_;
      return handled;
    }
    case QEvent::ContextMenu: {
      // The standard menu runs while the user's input is being watched, so
      // that its Paste is filtered like a typed one.
      auto* menuEvent = static_cast<QContextMenuEvent*>(e);
      QMenu* menu = createStandardContextMenu();
      ++userEditing_;
      menu->exec(menuEvent->globalPos());
      --userEditing_;
      delete menu;
      return true;
    }
    default:
      return QLineEdit::event(e);
  }
}
