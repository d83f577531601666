#pragma once
// The line editor of a grid cell. Every character that reaches the text, typed,
// pasted or committed by an input method, first passes the grid's KeyPress
// handler, which may drop or replace it; the editor's maximum length limits
// typing and pasting alike.
#include <QClipboard>
#include <QLineEdit>

#include <functional>

namespace grid {

class GridCellEditor : public QLineEdit {
  Q_OBJECT
 public:
  using KeyPressFilter = std::function<void(int& keyAscii)>;
  using KeyHandler = std::function<void(int& keyCode, int shift)>;

  explicit GridCellEditor(QWidget* parent = nullptr);

  void setKeyPressFilter(KeyPressFilter filter) { keyPress_ = std::move(filter); }
  void setKeyHandlers(KeyHandler down, KeyHandler up) {
    keyDown_ = std::move(down);
    keyUp_ = std::move(up);
  }

  // Runs each character of text through the KeyPress filter; the ones it drops
  // are left out.
  QString filtered(const QString& text) const;
  // Pastes the clipboard's first line, filtered, within the maximum length.
  void pasteFiltered(QClipboard::Mode mode = QClipboard::Clipboard);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  KeyPressFilter keyPress_;
  KeyHandler keyDown_;
  KeyHandler keyUp_;
};

}  // namespace grid
