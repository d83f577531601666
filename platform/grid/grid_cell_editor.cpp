/*
 * Sends typed keys, pastes and input-method commits through filtered() before QLineEdit changes
 * its text. The keyboard overrides let the installed handlers act first, then swallow the event,
 * give QLineEdit a rewritten copy or pass on the original. Pastes end in insert(), so they do not
 * come back through keyPressEvent.
 */
#include "platform/grid/grid_cell_editor.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>

#include <memory>

namespace grid {

GridCellEditor::GridCellEditor(QWidget* parent) : QLineEdit(parent) {
  // Text dropped in from elsewhere would bypass the filter.
  setAcceptDrops(false);
}

QString GridCellEditor::filtered(const QString& text) const {
  if (!keyPress_) return text;
  QString out;
  out.reserve(text.size());
  for (QChar ch : text) {
    // The handler sees one UTF-16 unit at a time, so a character beyond 16 bits takes two calls.
    // Turning 97 into 65 makes "a" an "A"; 0 leaves the unit out.
    int key = ch.unicode();
    keyPress_(key);
    if (key != 0) out.append(QChar(static_cast<char16_t>(key)));
  }
  return out;
}

void GridCellEditor::pasteFiltered(QClipboard::Mode mode) {
  // insert() is a programmatic edit that read-only mode does not stop, so the check is made here.
  if (isReadOnly()) return;
  QString text = QApplication::clipboard()->text(mode);
  const qsizetype lineEnd = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
  if (lineEnd >= 0) text.truncate(lineEnd);
  text = filtered(text);
  // insert() keeps to maxLength and replaces the selection, as typing does.
  if (!text.isEmpty()) insert(text);
}

void GridCellEditor::keyPressEvent(QKeyEvent* event) {
  if (keyDown_) {
    int code = event->key();
    keyDown_(code, static_cast<int>(event->modifiers()));
    // Only 0 has an effect; any other value the handler writes is discarded and the original key
    // goes on.
    if (code == 0) {
      event->accept();
      return;
    }
  }
  // Must come before the base handler, which would paste the clipboard unfiltered.
  if (event == QKeySequence::Paste) {
    pasteFiltered();
    event->accept();
    return;
  }
  const QString text = event->text();
  if (!text.isEmpty() && keyPress_) {
    const QString kept = filtered(text);
    if (kept.isEmpty()) {
      event->accept();
      return;
    }
    if (kept != text) {
      if (kept.size() == 1 && kept.at(0).isPrint()) {
        insert(kept);
      } else {
        QKeyEvent replaced(event->type(), event->key(), event->modifiers(), kept,
                           event->isAutoRepeat(), static_cast<ushort>(event->count()));
        QLineEdit::keyPressEvent(&replaced);
      }
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void GridCellEditor::keyReleaseEvent(QKeyEvent* event) {
  if (keyUp_) {
    int code = event->key();
    keyUp_(code, static_cast<int>(event->modifiers()));
  }
  QLineEdit::keyReleaseEvent(event);
}

void GridCellEditor::inputMethodEvent(QInputMethodEvent* event) {
  if (event->commitString().isEmpty() || !keyPress_) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  // The event is rebuilt even when the filter drops everything, so QLineEdit still updates its
  // preedit text.
  QInputMethodEvent replaced(event->preeditString(), event->attributes());
  replaced.setCommitString(filtered(event->commitString()), event->replacementStart(),
                           event->replacementLength());
  QLineEdit::inputMethodEvent(&replaced);
}

void GridCellEditor::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu());
  // The standard Paste would insert the clipboard unfiltered.
  for (QAction* action : menu->actions()) {
    if (action->objectName() == QLatin1String("edit-paste")) {
      // Cuts the link to QLineEdit's own paste; otherwise one click would paste twice, once
      // unfiltered.
      disconnect(action, &QAction::triggered, nullptr, nullptr);
      connect(action, &QAction::triggered, this, [this] { pasteFiltered(); });
    }
  }
  menu->exec(event->globalPos());
}

void GridCellEditor::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
    pasteFiltered(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

}  // namespace grid
