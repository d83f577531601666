#pragma once
// The multi-line remarks field of the table and column editors. Stored
// remarks may break their lines with CR LF, LF or CR; they load as lines and
// are stored with CR LF between lines, as the repository files hold them.
#include <QPlainTextEdit>

#include <string>

class RemarksBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit RemarksBox(QWidget* parent = nullptr);

  void SetStoredText(const std::string& stored);
  std::string StoredText() const;
};
