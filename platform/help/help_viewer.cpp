/*
 * Builds the help window and keeps its topic list, search field and text in step with the loaded
 * file. Open() must succeed before the contents, a context or a search can be shown; until then
 * those calls do nothing or return false. listed_ holds pointers into file_ in the same order as
 * the rows of the list, so a row number leads straight to its topic. Where code changes the list,
 * the list's signals are blocked so that ShowListedTopic() does not run.
 */
#include "platform/help/help_viewer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

namespace help {
namespace {

const char* const kHelpOnHelpTitle = "How to use help";
const char* const kHelpOnHelpText =
    "The help window lists its topics on the left and shows the chosen topic on the right.\n"
    "\n"
    "  - Click a topic, or move to it with the arrow keys, to read it.\n"
    "  - Type a word in the Search field to list the topics whose keywords or titles begin "
    "with it; clear the field to list every topic again.\n"
    "  - Press F1 in any window of the data mapper to open the topic for that window.\n"
    "  - Help, Contents opens the overview; Help, Search For Help On opens the search.\n"
    "  - Press Esc or close the window when you are done.";

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window) {
  setWindowTitle(tr("Help"));
  search_ = new QLineEdit(this);
  search_->setPlaceholderText(tr("Search"));
  search_->setAccessibleName(tr("Search"));
  auto* searchLabel = new QLabel(tr("&Search:"), this);
  searchLabel->setBuddy(search_);
  list_ = new QListWidget(this);
  list_->setAccessibleName(tr("Topics"));
  title_ = new QLabel(this);
  title_->setTextFormat(Qt::PlainText);
  QFont heading = title_->font();
  heading.setBold(true);
  title_->setFont(heading);
  text_ = new QPlainTextEdit(this);
  text_->setReadOnly(true);
  text_->setAccessibleName(tr("Topic text"));

  auto* left = new QWidget(this);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(searchLabel);
  searchRow->addWidget(search_);
  leftLayout->addLayout(searchRow);
  leftLayout->addWidget(list_);
  auto* right = new QWidget(this);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addWidget(title_);
  rightLayout->addWidget(text_);
  auto* splitter = new QSplitter(this);
  splitter->addWidget(left);
  splitter->addWidget(right);
  splitter->setStretchFactor(1, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter);
  resize(720, 480);
  // Closing only hides the window, as it is not set to be deleted on close, so the loaded file is
  // still there next time.
  new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);

  // textEdited fires for typing but not for setText() or clear(), so the methods that change the
  // field in code call ListTopics() themselves.
  connect(search_, &QLineEdit::textEdited, this, [this](const QString& key) {
    if (file_) ListTopics(file_->Search(key.toStdString()));
  });
  connect(list_, &QListWidget::currentRowChanged, this, &HelpViewer::ShowListedTopic);
}

bool HelpViewer::Open(const std::string& path, std::string* error) {
  // The loaded file is kept, so a change on disk is not seen while the same path is asked for.
  if (file_ && path == path_) return true;
  // Read again each time another file is asked for, or after a failure.
  file_ = HelpFile::Load(path, error);
  path_ = file_ ? path : std::string();
  if (!file_) return false;
  search_->clear();
  ListTopics(file_->Search(""));
  return true;
}

void HelpViewer::ListTopics(const std::vector<const Topic*>& topics) {
  // clear() could otherwise report a change of the current row. The text on the right stays as it
  // is until a topic is shown.
  const QSignalBlocker block(list_);
  listed_ = topics;
  list_->clear();
  for (const Topic* topic : topics) list_->addItem(Q(topic->title));
}

void HelpViewer::ShowListedTopic(int row) {
  if (row >= 0 && row < static_cast<int>(listed_.size())) ShowTopic(*listed_[row]);
}

void HelpViewer::ShowTopic(const Topic& topic) {
  title_->setText(Q(topic.title));
  text_->setPlainText(Q(topic.text));
  for (std::size_t i = 0; i < listed_.size(); ++i) {
    // Topics are compared by address, so two with the same title stay apart. This works because
    // Find(), contents() and listed_ point into the same file_.
    if (listed_[i] == &topic) {
      const QSignalBlocker block(list_);
      list_->setCurrentRow(static_cast<int>(i));
    }
  }
}

void HelpViewer::ShowContents() {
  if (!file_) return;
  search_->clear();
  ListTopics(file_->Search(""));
  ShowTopic(file_->contents());
}

bool HelpViewer::ShowContext(long context) {
  if (!file_) return false;
  const Topic* topic = file_->Find(context);
  if (topic == nullptr) {
    ShowContents();
    return false;
  }
  // The whole list comes back first, since a search may have left this topic out and ShowTopic()
  // could then not mark its row.
  search_->clear();
  ListTopics(file_->Search(""));
  ShowTopic(*topic);
  return true;
}

void HelpViewer::ShowSearch(const std::string& key) {
  if (!file_) return;
  search_->setText(Q(key));
  ListTopics(file_->Search(key));
  // Without a hit the list is empty and whatever was shown before stays on the right.
  if (!listed_.empty()) ShowTopic(*listed_.front());
  search_->setFocus();
}

// Works without a loaded file, as the text is built in; the list keeps its rows.
void HelpViewer::ShowHelpOnHelp() {
  const QSignalBlocker block(list_);
  list_->clearSelection();
  title_->setText(tr(kHelpOnHelpTitle));
  text_->setPlainText(tr(kHelpOnHelpText));
}

QString HelpViewer::shownTitle() const { return title_->text(); }
QString HelpViewer::shownText() const { return text_->toPlainText(); }
QString HelpViewer::searchText() const { return search_->text(); }

QStringList HelpViewer::listedTitles() const {
  QStringList titles;
  for (int i = 0; i < list_->count(); ++i) titles << list_->item(i)->text();
  return titles;
}

}  // namespace help
