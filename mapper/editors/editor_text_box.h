#pragma once
// The text box of every editor: a key filter and a typed-length limit that
// apply to what the user types, pastes or drops, and never to texts the dialog
// sets itself. A stored value longer than the limit loads whole; the user can
// shorten it but not lengthen it.
#include <QLineEdit>

class QValidator;

enum class KeyFilter {
  None,
  NoBlank,       // names of tables, columns and owners: a blank is refused
  Upper,         // source names: a to z become A to Z
  UpperNoBlank,  // the same, and a blank is refused
  Digits,        // offsets, lengths, sizes: only 0 to 9
  DigitsPoint,   // the same and the decimal point
};

// What is left of text the user inserts: refused characters dropped, letters
// raised where the filter says so. *refused tells whether any was dropped.
QString FilterInsertedText(const QString& inserted, KeyFilter filter, bool* refused);

class EditorTextBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit EditorTextBox(QWidget* parent = nullptr);

  void SetKeyFilter(KeyFilter filter) { filter_ = filter; }
  KeyFilter keyFilter() const { return filter_; }
  // The most characters the user can bring the text to; 0: no limit.
  void SetTypedLimit(int characters) { limit_ = characters < 0 ? 0 : characters; }
  int typedLimit() const { return limit_; }
  // Whether input the limit drops sounds the beep, as a refused key does.
  void SetBeepAtLimit(bool beep) { beepAtLimit_ = beep; }
  bool beepAtLimit() const { return beepAtLimit_; }

  // Whether the change under way comes from the user's own input.
  bool userEditing() const { return userEditing_ > 0; }

 protected:
  bool event(QEvent* event) override;

 private:
  friend class EditorInputGuard;
  KeyFilter filter_ = KeyFilter::None;
  int limit_ = 0;
  bool beepAtLimit_ = false;
  int userEditing_ = 0;
  QValidator* guard_ = nullptr;
};
