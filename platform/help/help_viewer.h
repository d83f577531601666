#pragma once
// The help window: the topics of one help file on the left (or the topics a
// keyword search found), the chosen topic's text on the right.
#include <QWidget>
#include <optional>
#include <string>

#include "platform/help/help_file.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace help {

class HelpViewer : public QWidget {
  Q_OBJECT
 public:
  explicit HelpViewer(QWidget* owner = nullptr);

  // Loads `path` unless it is already loaded; false with `error` set when it cannot.
  bool Open(const std::string& path, std::string* error);
  void ShowContents();
  bool ShowContext(long context);  // false: no such topic, the contents are shown
  void ShowSearch(const std::string& key);
  void ShowHelpOnHelp();

  // What the window shows, for the program's tests.
  QString shownTitle() const;
  QString shownText() const;
  QStringList listedTitles() const;
  QString searchText() const;

 private:
  void ListTopics(const std::vector<const Topic*>& topics);
  void ShowTopic(const Topic& topic);
  void ShowListedTopic(int row);

  std::string path_;
  std::optional<HelpFile> file_;
  std::vector<const Topic*> listed_;
  QLineEdit* search_;
  QListWidget* list_;
  QLabel* title_;
  QPlainTextEdit* text_;
};

}  // namespace help
