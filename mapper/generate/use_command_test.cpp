// The Generate USE Statements command end to end on a repository file, with
// scripted dialogs and a launcher that only records.
#include "mapper/generate/use_command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mapper/generate/db_use_source.h"
#include "mapper/generate/repo_fixture.h"
#include "mapper/generate/test_grids.h"
#include "platform/dbengine/test_support.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/textviewer/text_viewer.h"

namespace {

// REF is marked RefOnly, so the generator skips it and it is missing from kScript. The
// IndexColumns row ties index 5 to column key 11; without a member that names an existing column,
// no index statement would be written.
const char kRows[] = R"(
INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, NameType, DDDSName, RefOnly)
  VALUES (1, 1, 'CUSTOMER', 0, 'DD', 'CUSTDD', 'N'), (2, 1, 'REF', 0, 'DD', 'REFDD', 'Y');
INSERT INTO Columns ("Key", TableNo_29, SeqNo, ColumnName, "Offset", "Length", NativeDataType,
  SQLDataType, IndexType) VALUES (11, 1, 1, 'CUST_ID', 0, 8, 'C', 'CHAR(8)', 'P');
INSERT INTO Indexes VALUES (5, 1, 0, 'CUSTIX', 'Y', 'DD', 'IXDD', NULL, NULL);
INSERT INTO IndexColumns VALUES (1, 5, 1, 1, 11, 'A');
)";

// The first line comes from the remarks of the default catalog in Run, not from the rows above.
const std::string kScript = Lines({"/* Customers */",
                                   "DROP TABLE CUSTOMER",
                                   "USE TABLE CUSTOMER DBTYPE KSRF",
                                   "   DD CUSTDD",
                                   "(",
                                   "  CUST_ID SOURCE DEFINITION",
                                   "   DATAMAP OFFSET 0 LENGTH 8 DATATYPE C",
                                   "    /* Primary Index Column */",
                                   "   USE AS CHAR(8)",
                                   ")",
                                   "USE UNIQUE INDEX CUSTIX",
                                   " ON CUSTOMER",
                                   "    (CUST_ID)",
                                   "    DD IXDD"});

// Stands in for the process start, so that no real viewer opens during the tests.
class RecordingLauncher : public textviewer::ProcessLauncher {
 public:
  bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                     std::string* error) override {
    // Recorded before the outcome is decided, so a failing start is listed too.
    started.push_back({program, arguments});
    if (fail && error) *error = "No such file or directory";
    return !fail;
  }
  std::vector<std::pair<std::string, std::vector<std::string>>> started;
  bool fail = false;
};

// Answers with a fixed path and never touches the dialog service, so its test scripts no file
// choice.
class RemoteDialog : public UseSaveDialog {
 public:
  explicit RemoteDialog(std::string path) : path_(std::move(path)) {}
  std::optional<UseSaveTarget> Ask(const std::string&, const std::string&) override {
    return UseSaveTarget{path_, true};
  }
  // Reads the file at the moment of sending. Bytes still held in an unclosed stream would be
  // missing from the copy, which makes the comparison a check of the order too.
  void PutFile(const std::string& path) override { sent.push_back({path, db::testing::ReadBytes(path)}); }
  std::vector<std::pair<std::string, std::string>> sent;

 private:
  std::string path_;
};

class GenerateCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    repo_ = dir_.File("repo.mdb");
    script_ = dir_.File("out.use");
    textviewer::SetProcessLauncher(&launcher_);
  }
  // Withdraws the pointer to launcher_ before the fixture that owns it is destroyed.
  void TearDown() override { textviewer::SetProcessLauncher(nullptr); }

  // The ASSERT macros need a function returning void, and a failure leaves only this helper, not
  // the calling test.
  void MakeRepository(const std::string& rows) {
    std::string why;
    ASSERT_TRUE(MakeUseRepository(repo_, rows, &why)) << why;
    db::DbError error;
    database_ = db::OpenDatabase(repo_, &error);
    ASSERT_TRUE(database_) << error.message;
  }

  // Runs the command as the frame does, the busy cursor kept by a counter.
  bool Run(UseSaveDialog& dialog, const UseCatalog& catalog = {"KSRF", "1", "Customers"}) {
    DbUseSource source(*database_, [](long long) { return std::string(); });
    UseCommandHooks hooks;
    hooks.showStatus = [this](const std::string& text) { status_.push_back(text); };
    // Counts nested waits. A plain run goes 1, 0 before the file dialog and 1, 0 around the work;
    // a column warning adds a 0, 1 in between.
    hooks.beginWait = [this] { dialogs_.SetBusyCursor(++depth_ > 0); };
    // The count stops at 0, so the check after the run detects a missing endWait, not one too
    // many.
    hooks.endWait = [this] {
      if (depth_ > 0) --depth_;
      dialogs_.SetBusyCursor(depth_ > 0);
    };
    const bool ok = RunGenerateUseCommand(catalog, source, dialog, hooks);
    // Holds for cancelled and failed runs as well as for complete ones.
    EXPECT_EQ(depth_, 0);
    return ok;
  }

  db::testing::TempDir dir_;
  std::string repo_, script_;
  std::unique_ptr<db::Database> database_;
  dlg::ScriptedDialogs dialogs_;
  // Must follow dialogs_: members are built in order and destroyed in reverse, so the scripted
  // service outlives its installation.
  dlg::ScopedDialogService installed_{dialogs_};
  RecordingLauncher launcher_;
  StandardUseSaveDialog standard_;
  std::vector<std::string> status_;
  int depth_ = 0;
};

TEST_F(GenerateCommandTest, WritesTheScriptAsksAndShowsIt) {
  MakeRepository(kRows);
  dialogs_.ChooseFile(script_).AnswerBox(dlg::Answer::Yes);
  ASSERT_TRUE(Run(standard_));

  ASSERT_EQ(dialogs_.fileDialogs().size(), 1u);
  const auto& request = dialogs_.fileDialogs()[0].request;
  EXPECT_TRUE(dialogs_.fileDialogs()[0].save);
  EXPECT_EQ(request.title, "Generate USE Statements");
  // The pairs of kUseSaveFilter arrive converted: "|*.use|" becomes ";;" between entries, and
  // "*.*" becomes "*".
  EXPECT_EQ(request.filter, "USE Statements (*.use);;All Files (*)");

  EXPECT_EQ(db::testing::ReadBytes(script_), kScript);

  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  const auto& box = dialogs_.boxes()[0];
  EXPECT_EQ(box.text, "USE Generation is complete, would you like to view the generated script?");
  EXPECT_EQ(box.title, "Data Catalog USE Generation Results");
  EXPECT_EQ(box.icon, dlg::Icon::Question);
  EXPECT_EQ(box.buttons, dlg::Buttons::YesNo);
  // The last endWait must come before the question, or the box would open under a busy cursor.
  EXPECT_FALSE(box.busyCursorShown);

  ASSERT_EQ(launcher_.started.size(), 1u);
  EXPECT_EQ(launcher_.started[0].first, "xdg-open");
  EXPECT_EQ(launcher_.started[0].second, std::vector<std::string>{script_});
  EXPECT_EQ(status_.back(), "USE generation complete");
}

// The cancelled run has to come first, because the second run creates the file whose absence is
// checked.
TEST_F(GenerateCommandTest, CancelWritesNothingAndNoShowOnNo) {
  MakeRepository(kRows);
  dialogs_.CancelFile();
  EXPECT_FALSE(Run(standard_));
  EXPECT_FALSE(std::filesystem::exists(script_));
  EXPECT_TRUE(dialogs_.boxes().empty());

  dialogs_.ChooseFile(script_).AnswerBox(dlg::Answer::No);
  EXPECT_TRUE(Run(standard_));
  EXPECT_EQ(db::testing::ReadBytes(script_), kScript);
  EXPECT_TRUE(launcher_.started.empty());
}

TEST_F(GenerateCommandTest, OpenerThatCannotStartGivesE0011) {
  MakeRepository(kRows);
  launcher_.fail = true;
  // Answers are given in the order the boxes open: Yes to the question, then OK to the E0011 box.
  dialogs_.ChooseFile(script_).AnswerBox(dlg::Answer::Yes).AnswerBox(dlg::Answer::OK);
  EXPECT_TRUE(Run(standard_));
  ASSERT_EQ(dialogs_.boxes().size(), 2u);
  EXPECT_EQ(dialogs_.boxes()[1].text, "(E0011) An error occurred when trying to start xdg-open");
  EXPECT_EQ(dialogs_.boxes()[1].title, "xdg-open Failure");
  EXPECT_EQ(dialogs_.boxes()[1].icon, dlg::Icon::None);
  EXPECT_EQ(dialogs_.boxes()[1].buttons, dlg::Buttons::OK);
  EXPECT_EQ(db::testing::ReadBytes(script_), kScript);  // the script stays written
}

TEST_F(GenerateCommandTest, RemoteTargetIsSentAfterItIsWritten) {
  MakeRepository(kRows);
  RemoteDialog remote(script_);
  // The only box is the closing question; sending the file shows none of its own.
  dialogs_.AnswerBox(dlg::Answer::No);
  EXPECT_TRUE(Run(remote));
  ASSERT_EQ(remote.sent.size(), 1u);
  EXPECT_EQ(remote.sent[0].first, script_);
  EXPECT_EQ(remote.sent[0].second, kScript);
}

// Both failures share one fixture, so boxes add up: the second error is boxes()[1].
TEST_F(GenerateCommandTest, FailuresShowTheErrorAndAskNothing) {
  MakeRepository(kRows);
  // The file cannot be created.
  const std::string nowhere = dir_.File("missing-folder/out.use");
  // fopen creates files but not folders, so the open itself fails and nothing needs removing.
  dialogs_.ChooseFile(nowhere).AnswerBox(dlg::Answer::OK);
  EXPECT_FALSE(Run(standard_));
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_EQ(dialogs_.boxes()[0].text,
            "(E0026) An error occurred when writing " + nowhere + ": No such file or directory");
  EXPECT_EQ(dialogs_.boxes()[0].title, "USE Generation Error");
  EXPECT_FALSE(dialogs_.boxes()[0].busyCursorShown);

  // A repository query fails half way: no script cut short is left.
  db::DbError error;
  // The generator reads the indexes only after flushing the table's columns, so part of the script
  // has already gone to the file when this failure strikes.
  ASSERT_TRUE(database_->Execute("DROP TABLE IndexColumns", &error)) << error.message;
  dialogs_.ChooseFile(script_).AnswerBox(dlg::Answer::OK);
  EXPECT_FALSE(Run(standard_));
  ASSERT_EQ(dialogs_.boxes().size(), 2u);
  // rfind from position 0 tests for a prefix; the database's own wording after it is left open.
  EXPECT_EQ(dialogs_.boxes()[1].text.rfind("(E0027) An error occurred when reading the repository " + repo_ + ": ", 0),
            0u)
      << dialogs_.boxes()[1].text;
  EXPECT_FALSE(std::filesystem::exists(script_));
  EXPECT_TRUE(launcher_.started.empty());
  // Two boxes and no answer left over mean that each failure showed exactly one box.
  EXPECT_EQ(dialogs_.unusedAnswers(), 0u);
}

// 5001 is the smallest count over the cap: the loop warns at row 5001 and stops there, so one
// table gives one warning.
TEST_F(GenerateCommandTest, MoreThan5000ColumnsWarnOnceWithW0001) {
  MakeRepository("");
  // The database is closed while the catalog is filled through the file's path, then opened again
  // to read the new rows.
  database_.reset();
  std::string why;
  ASSERT_TRUE(FillGeneratedCatalog(repo_, 1, 5001, &why)) << why;
  db::DbError error;
  database_ = db::OpenDatabase(repo_, &error);
  ASSERT_TRUE(database_) << error.message;

  // OK answers the warning, which opens during generation; No answers the question at the end.
  dialogs_.ChooseFile(script_).AnswerBox(dlg::Answer::OK).AnswerBox(dlg::Answer::No);
  EXPECT_TRUE(Run(standard_, UseCatalog{"HSK", "1", ""}));
  ASSERT_EQ(dialogs_.boxes().size(), 2u);
  const auto& warning = dialogs_.boxes()[0];
  EXPECT_EQ(warning.text,
            "(W0001) The table TABLE_100001 has more than  5000 columns, only the first  5000 columns will be "
            "generated");
  EXPECT_EQ(warning.title, "Column Count Exceeded");
  EXPECT_EQ(warning.icon, dlg::Icon::Exclamation);
  EXPECT_EQ(warning.buttons, dlg::Buttons::OK);
  EXPECT_FALSE(warning.busyCursorShown);
  EXPECT_EQ(dialogs_.beeps(), 1);

  const std::string script = db::testing::ReadBytes(script_);
  // Including SOURCE ties the match to a column's definition, not to a mention elsewhere such as
  // an index.
  EXPECT_NE(script.find("  COLUMN_4999 SOURCE"), std::string::npos);
  EXPECT_EQ(script.find("COLUMN_5001"), std::string::npos);
}

}  // namespace
