/*
 * Runs opening, closing and creating of repositories against real files in a temporary folder,
 * with a second process to show whether a file is held or released. Lifecycle covers slots, path
 * spellings, refusals, the single repair and the catalog query; Template covers copying the
 * initial repository and the cases where that is refused. Both fixtures reset the global slot
 * table before and after each test, because it would otherwise carry open files from one test into
 * the next. Refusal tests compare the file's bytes before and after where the content must stay
 * untouched.
 */
#include "mapper/repository/repository_lifecycle.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "mapper/repository/open_repositories.h"
#include "mapper/repository/repository_schema.h"
#include "mapper/repository/test_fixtures.h"
#include "platform/dbengine/test_support.h"
#include "platform/dialogs/scripted_dialogs.h"

namespace {

namespace fs = std::filesystem;
using db::testing::HeldByOtherProcess;
using db::testing::ProbeOpenFromOtherProcess;
using db::testing::ProbeResult;
using db::testing::ReadBytes;
using db::testing::TempDir;
using db::testing::WriteBytes;
using repo::OpenResult;
using repo::testing::BuildRepositoryFile;
using repo::testing::EightTableForm;
using repo::testing::RunSql;
using repo::testing::SixTableForm;

constexpr char kE0001[] = "(E0001) Requested Repository is Invalid";

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { repo::ResetOpenRepositories(); }
  void TearDown() override { repo::ResetOpenRepositories(); }

  std::string Repository(const std::string& name) {
    const std::string path = dir_.File(name);
    BuildRepositoryFile(path, EightTableForm());
    return path;
  }

  // The ASSERT leaves only this helper when there is no message. That keeps the lines after it
  // from reading an empty optional, while the calling test goes on.
  static void ExpectInvalid(const repo::OpenOutcome& outcome) {
    EXPECT_EQ(outcome.result, OpenResult::Invalid);
    ASSERT_TRUE(outcome.message);
    EXPECT_EQ(outcome.message->text, kE0001);
    EXPECT_EQ(outcome.message->title, "Validation Error");
    EXPECT_EQ(outcome.message->icon, dlg::Icon::Exclamation);
  }

  // Looks at both arrays, so a path without a database or a database without a path is noticed as
  // well.
  static bool AllSlotsFree() {
    for (int slot = 1; slot <= repo::SlotCount(); ++slot) {
      if (!repo::RepositoryPath(slot).empty() || repo::RepositoryDatabase(slot)) return false;
    }
    return true;
  }

  // Destroyed after TearDown has run, so the databases are closed before the folder object goes.
  TempDir dir_;
};

// With one slot at the start, a takes 1 and b makes the table grow to 2. Once 1 is closed, c goes
// there and the count stays at 2.
TEST_F(Lifecycle, SlotsAreReusedLowestFirstAndGrowByOne) {
  const std::string a = Repository("a.mdb"), b = Repository("b.mdb"), c = Repository("c.mdb");
  EXPECT_EQ(repo::SlotCount(), 1);
  auto first = repo::OpenRepositoryFile(a);
  ASSERT_EQ(first.result, OpenResult::Opened);
  EXPECT_EQ(first.repository, 1);
  auto second = repo::OpenRepositoryFile(b);
  ASSERT_EQ(second.result, OpenResult::Opened);
  EXPECT_EQ(second.repository, 2);
  EXPECT_EQ(repo::SlotCount(), 2);

  repo::CloseRepository(1);
  // The path is the mark of a free slot, so it has to be empty before the next open can choose
  // slot 1.
  EXPECT_EQ(repo::RepositoryPath(1), "");
  auto third = repo::OpenRepositoryFile(c);
  ASSERT_EQ(third.result, OpenResult::Opened);
  EXPECT_EQ(third.repository, 1);
  EXPECT_EQ(repo::SlotCount(), 2);
  EXPECT_EQ(repo::RepositoryPath(1), c);
  EXPECT_EQ(repo::RepositoryPath(2), b);
}

// The four spellings lead to one canonical path: the dots are folded away and the link is followed
// to its target.
TEST_F(Lifecycle, SameFileBySpellingOrLinkIsTheOpenOne) {
  const std::string a = Repository("a.mdb");
  ASSERT_EQ(repo::OpenRepositoryFile(a).result, OpenResult::Opened);
  // The folder has to exist, so that "sub/../a.mdb" is a path the file system can resolve.
  fs::create_directory(dir_.File("sub"));
  fs::create_symlink(a, dir_.File("link.mdb"));
  for (const std::string& same : {a, dir_.File("sub/../a.mdb"), dir_.File("./a.mdb"), dir_.File("link.mdb")}) {
    auto again = repo::OpenRepositoryFile(same);
    EXPECT_EQ(again.result, OpenResult::AlreadyOpen) << same;
    EXPECT_EQ(again.repository, 1);
    // An already open file gives just its slot number; the query is not run again.
    EXPECT_FALSE(again.catalogs);
  }
  EXPECT_EQ(repo::SlotCount(), 1);

  // A relative spelling from the file's folder; a file opened by a relative
  // path stays the same file after the current folder changes.
  const fs::path before = fs::current_path();
  fs::current_path(dir_.path());
  EXPECT_EQ(repo::FindOpenRepository("a.mdb"), 1);
  // b.mdb does not exist yet at this point. A path to a file that is not there can still be
  // compared, and it matches no slot.
  EXPECT_EQ(repo::FindOpenRepository("b.mdb"), 0);
  Repository("b.mdb");
  auto relative = repo::OpenRepositoryFile("b.mdb");
  ASSERT_EQ(relative.result, OpenResult::Opened);
  // Opened by its bare name, but stored with its folder.
  EXPECT_EQ(repo::RepositoryPath(relative.repository), dir_.File("b.mdb"));
  fs::current_path(before);
  EXPECT_EQ(repo::FindOpenRepository(dir_.File("b.mdb")), relative.repository);
  // Back in the first folder the same bare name stands for a different file, so it must not match.
  EXPECT_EQ(repo::FindOpenRepository("b.mdb"), 0);
}

// Holding the database object is what keeps others out: the probe fails while the slot is filled
// and succeeds as soon as CloseRepository has destroyed the object.
TEST_F(Lifecycle, ExclusiveWhileOpenReleasedOnClose) {
  const std::string a = Repository("a.mdb");
  auto outcome = repo::OpenRepositoryFile(a);
  ASSERT_EQ(outcome.result, OpenResult::Opened);
  EXPECT_EQ(ProbeOpenFromOtherProcess(a), ProbeResult::InUse);
  repo::CloseRepository(outcome.repository);
  EXPECT_EQ(ProbeOpenFromOtherProcess(a), ProbeResult::Opened);
}

TEST_F(Lifecycle, TextFileNamedMdbIsRefusedUntouchedWithoutRepair) {
  const std::string path = dir_.File("notes.mdb");
  // The line ending is part of the comparison below, which is byte for byte.
  const std::string text = "Remember to map the payroll segments.\r\n";
  WriteBytes(path, text);
  auto outcome = repo::OpenRepositoryFile(path);
  ExpectInvalid(outcome);
  EXPECT_EQ(outcome.error, db::kErrNotDatabase);
  EXPECT_TRUE(ReadBytes(path) == text);
  // The distance to the end iterator is the number of entries in the folder, and 1 is notes.mdb
  // itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), 1) << "no backup, no journal";
  EXPECT_TRUE(AllSlotsFree());

  // Called directly because OpenOutcome does not carry the repaired flag.
  const repo::CheckedOpen checked = repo::OpenAndCheck(path);
  EXPECT_FALSE(checked.repaired);
}

TEST_F(Lifecycle, DatabaseThatIsNoRepositoryIsRefusedWithoutRepair) {
  const std::string path = dir_.File("other.mdb");
  repo::testing::FileForm seven = EightTableForm();
  // Seven known tables are left, so the count is 7 and the answer 3343, which rules out a repair.
  seven.tables.erase("Sets");
  BuildRepositoryFile(path, seven);
  const std::string before = ReadBytes(path);
  auto outcome = repo::OpenRepositoryFile(path);
  ExpectInvalid(outcome);
  EXPECT_TRUE(ReadBytes(path) == before);
  EXPECT_FALSE(fs::exists(path + ".bak"));
  EXPECT_TRUE(AllSlotsFree());
  // The probe can only succeed if OpenAndCheck closed the file after refusing it.
  EXPECT_EQ(ProbeOpenFromOtherProcess(path), ProbeResult::Opened) << "the rejected file was released";
}

// An in-use error is not 3343, so OpenAndCheck still calls the repair. The test therefore also
// shows that a repair of a held file changes nothing and leaves no backup.
TEST_F(Lifecycle, FileHeldByAnotherProgramIsRefused) {
  const std::string a = Repository("a.mdb");
  const std::string before = ReadBytes(a);
  // Holds the file until the end of the test, so the checks below run while it is still in use.
  HeldByOtherProcess other(a);
  ASSERT_TRUE(other.holding());
  auto outcome = repo::OpenRepositoryFile(a);
  ExpectInvalid(outcome);
  EXPECT_EQ(outcome.error, db::kErrFileInUse);
  EXPECT_TRUE(ReadBytes(a) == before);
  EXPECT_FALSE(fs::exists(a + ".bak"));
}

TEST_F(Lifecycle, DamagedRepositoryIsRepairedOnceAndOpened) {
  const std::string path = dir_.File("damaged.mdb");
  BuildRepositoryFile(path, EightTableForm());
  // The counter query goes through this index; its page is then overwritten.
  RunSql(path, "CREATE INDEX KeyValues_TableName ON KeyValues (TableName);");
  sqlite3* h = nullptr;
  sqlite3_open(path.c_str(), &h);
  sqlite3_stmt* s = nullptr;
  // sqlite_master gives the first page of the index, which is the place to damage.
  sqlite3_prepare_v2(h, "SELECT rootpage FROM sqlite_master WHERE name = 'KeyValues_TableName'", -1, &s, nullptr);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  const int page = sqlite3_column_int(s, 0);
  sqlite3_finalize(s);
  sqlite3_prepare_v2(h, "PRAGMA page_size", -1, &s, nullptr);
  sqlite3_step(s);
  const int pageSize = sqlite3_column_int(s, 0);
  sqlite3_finalize(s);
  sqlite3_close(h);
  std::string bytes = ReadBytes(path);
  // SQLite numbers pages from 1, so page 3 with a page size of 4096 starts at byte 2 * 4096 =
  // 8192. Only this one page is overwritten; the table's own rows stay readable for the repair.
  for (int i = 0; i < pageSize; ++i) bytes[static_cast<std::size_t>(page - 1) * pageSize + i] = '\x5a';
  WriteBytes(path, bytes);

  const repo::CheckedOpen checked = repo::OpenAndCheck(path);
  // A repair is tried only for an error other than 3343, so this also shows that the damage was
  // not taken for a file of another kind.
  EXPECT_TRUE(checked.repaired);
  EXPECT_EQ(checked.result, 0);
  ASSERT_TRUE(checked.database);
  EXPECT_TRUE(fs::exists(path + ".bak")) << "the damaged original is kept";
}

TEST_F(Lifecycle, CatalogQueryHidesY2KAndOrdersIgnoringCase) {
  const std::string path = Repository("list.mdb");
  // One row for each kind of Y2K value: another letter, NULL, "Y", empty and "y". NULL needs its
  // own test in the query, because NULL <> 'Y' is not true in SQL and Alpha would drop out.
  RunSql(path,
         "INSERT INTO DBase (DBaseID, DBaseName, DBType, Y2K) VALUES (1, 'beta', 'HSK', 'N');"
         "INSERT INTO DBase (DBaseID, DBaseName, DBType, Y2K) VALUES (2, 'Alpha', 'KSRF', NULL);"
         "INSERT INTO DBase (DBaseID, DBaseName, DBType, Y2K) VALUES (3, 'Gamma', 'IDMS', 'Y');"
         "INSERT INTO DBase (DBaseID, DBaseName, DBType, Y2K) VALUES (4, 'delta', 'M204', '');"
         "INSERT INTO DBase (DBaseID, DBaseName, DBType, Y2K) VALUES (5, 'ALPHA2', 'RMS', 'y');");
  auto outcome = repo::OpenRepositoryFile(path);
  ASSERT_EQ(outcome.result, OpenResult::Opened);
  ASSERT_TRUE(outcome.catalogs);
  std::vector<std::string> names;
  // The snapshot is walked from its first record to the end, so the names come in the order of the
  // query.
  for (outcome.catalogs->MoveFirst(); !outcome.catalogs->EndOfFile(); outcome.catalogs->MoveNext()) {
    names.push_back(outcome.catalogs->Text("DBaseName"));
  }
  // 'y' counts as 'Y': text comparisons ignore case.
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "delta"}));
}

// No visible catalog is still a success: the snapshot exists and holds 0 records.
TEST_F(Lifecycle, OnlyHiddenCatalogsGiveAnEmptyList) {
  const std::string path = Repository("hidden.mdb");
  RunSql(path, "INSERT INTO DBase (DBaseID, DBaseName, Y2K) VALUES (1, 'old', 'Y');");
  auto outcome = repo::OpenRepositoryFile(path);
  ASSERT_EQ(outcome.result, OpenResult::Opened);
  EXPECT_EQ(outcome.catalogs->RecordCount(), 0);
}

TEST_F(Lifecycle, MissingY2KColumnIsAddedAndStoredValuesKept) {
  const std::string path = dir_.File("old.mdb");
  repo::testing::FileForm form = SixTableForm();
  // The form count does not look at columns, so the file is accepted without this one.
  form.dropColumns = {"DBase.Y2K"};
  BuildRepositoryFile(path, form);
  // The Remarks text has leading zeros, which would be lost if the value were turned into a number
  // on the way.
  RunSql(path, "INSERT INTO DBase (DBaseID, DBaseName, Remarks) VALUES (1, 'Payroll', '00123');");
  auto outcome = repo::OpenRepositoryFile(path);
  ASSERT_EQ(outcome.result, OpenResult::Opened);
  ASSERT_EQ(outcome.catalogs->RecordCount(), 1);
  EXPECT_EQ(outcome.catalogs->Text("DBaseName"), "Payroll");
  // A column added to existing rows holds NULL there, and the query's IS NULL test is what keeps
  // Payroll in the list.
  EXPECT_EQ(outcome.catalogs->Field("Y2K"), std::nullopt);
  EXPECT_EQ(outcome.catalogs->Text("Remarks"), "00123");
  db::Database* database = repo::RepositoryDatabase(outcome.repository);
  // The width is that of the declaration Text(1).
  EXPECT_EQ(database->TextColumnWidth("DBase", "Y2K"), 1);
}

TEST_F(Lifecycle, CatalogQueryThatFailsAgainLeavesNothingOpen) {
  // DBase lacks its name column: the query fails before and after Y2K is added.
  const std::string path = dir_.File("noname.mdb");
  repo::testing::FileForm form = EightTableForm();
  form.dropColumns = {"DBase.Y2K", "DBase.DBaseName"};
  BuildRepositoryFile(path, form);
  auto outcome = repo::OpenRepositoryFile(path);
  ExpectInvalid(outcome);
  EXPECT_FALSE(outcome.catalogs);
  EXPECT_TRUE(AllSlotsFree());
  // The failure comes after a database was opened, so its release has to be shown separately from
  // the free slots.
  EXPECT_EQ(ProbeOpenFromOtherProcess(path), ProbeResult::Opened);

  // With Y2K present the column is not touched again: no drop, no second add.
  const std::string withY2K = dir_.File("noname2.mdb");
  form.dropColumns = {"DBase.DBaseName"};
  BuildRepositoryFile(withY2K, form);
  RunSql(withY2K, "INSERT INTO DBase (DBaseID, Y2K) VALUES (1, 'N');");
  ExpectInvalid(repo::OpenRepositoryFile(withY2K));
  // Two files were refused in this test and the table still has its single slot, because a slot
  // that was chosen but never registered is chosen again.
  EXPECT_EQ(repo::SlotCount(), 1);
}

// Gives each test a program folder of its own with a copy of the built template, so a test can
// remove the template without touching the real one.
class Template : public ::testing::Test {
 protected:
  void SetUp() override {
    repo::ResetOpenRepositories();
    fs::create_directory(program_);
    WriteBytes(repo::TemplatePath(program_), ReadBytes(BuiltTemplate()));
  }
  void TearDown() override { repo::ResetOpenRepositories(); }

  // QMR_PROGRAM_DIR must be set for these tests, as a string cannot be made from a null pointer.
  static std::string BuiltTemplate() { return std::string(std::getenv("QMR_PROGRAM_DIR")) + "/initial.idb"; }

  TempDir dir_;
  // Declared after dir_ because its initializer uses it; members are initialized in the order of
  // declaration.
  std::string program_ = dir_.File("program");
};

TEST_F(Template, MissingTemplateGivesE0020WithABeep) {
  fs::remove(repo::TemplatePath(program_));
  const auto message = repo::CheckTemplate(program_);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text, "(E0020) Initial copy repository " + program_ + "/initial.idb not found");
  EXPECT_EQ(message->title, "Database Create Error");
  EXPECT_EQ(message->icon, dlg::Icon::Information);

  dlg::ScriptedDialogs dialogs;
  // The answer is laid down before the box is shown, since ShowMessage waits for no user here.
  dialogs.AnswerBox(dlg::Answer::OK);
  dlg::SetDialogService(&dialogs);
  repo::ShowMessage(*message);
  // The scripted service is a local object, so the global pointer to it is taken back before the
  // test ends.
  dlg::SetDialogService(nullptr);
  EXPECT_EQ(dialogs.beeps(), 1);
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].text, message->text);
  EXPECT_EQ(dialogs.boxes()[0].buttons, dlg::Buttons::OK);

  // Copying fails the same way and creates nothing.
  const auto copy = repo::CopyTemplate(program_, dir_.File("new.mdb"));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->text, message->text);
  EXPECT_FALSE(fs::exists(dir_.File("new.mdb")));
}

// A template of the right name lies in the current folder while the program folder has none; a
// lookup relative to the current folder would find it.
TEST_F(Template, TemplateInTheCurrentFolderIsNeverUsed) {
  fs::remove(repo::TemplatePath(program_));
  const std::string planted = dir_.File("cwd");
  fs::create_directory(planted);
  WriteBytes(planted + "/initial.idb", "planted");
  const fs::path before = fs::current_path();
  fs::current_path(planted);
  // Both functions return a message on failure and nothing on success, so true here means refused.
  EXPECT_TRUE(repo::CheckTemplate(program_));
  EXPECT_TRUE(repo::CopyTemplate(program_, dir_.File("new.mdb")));
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  fs::current_path(before);
  EXPECT_FALSE(fs::exists(dir_.File("new.mdb")));
}

TEST_F(Template, CopyIsByteForByteAndReplacesAnExistingFile) {
  EXPECT_FALSE(repo::CheckTemplate(program_));
  const std::string target = dir_.File("new.mdb");
  // The target is not a database. The probe for other users fails on it with some error other than
  // in use, and the copy goes ahead.
  WriteBytes(target, "an older file");
  const auto message = repo::CopyTemplate(program_, target);
  EXPECT_FALSE(message) << message->text;
  EXPECT_TRUE(ReadBytes(target) == ReadBytes(repo::TemplatePath(program_)));
  std::vector<std::string> names;
  // A leftover temporary file would show up here, as it is made in the target's folder under a
  // name starting with ".new.mdb.".
  for (const auto& entry : fs::directory_iterator(dir_.path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"new.mdb", "program"})) << "no temporary file left";

  // The copied template has to pass the same check as any other file, and it starts with no
  // catalogs.
  auto outcome = repo::OpenRepositoryFile(target);
  ASSERT_EQ(outcome.result, OpenResult::Opened);
  EXPECT_EQ(outcome.catalogs->RecordCount(), 0);
}

// Both refusals carry E0024: first the file is open in a slot here, then another process holds it.
TEST_F(Template, RefusesToReplaceARepositoryInUse) {
  const std::string target = dir_.File("open.mdb");
  BuildRepositoryFile(target, EightTableForm());
  RunSql(target, "INSERT INTO DBase (DBaseID, DBaseName) VALUES (1, 'Keep me');");
  const std::string before = ReadBytes(target);
  ASSERT_EQ(repo::OpenRepositoryFile(target).result, OpenResult::Opened);
  // The odd spelling shows that the target is compared by canonical path, not by its text.
  auto message = repo::CopyTemplate(program_, dir_.path() + "/./open.mdb");
  ASSERT_TRUE(message);
  // rfind with start position 0 can match only at the beginning, so this tests the prefix.
  EXPECT_EQ(message->text.rfind("(E0024) ", 0), 0u) << message->text;
  EXPECT_EQ(message->title, "Database Create Error");
  // Closes the slot, so that the second refusal can come from the other process alone.
  repo::ResetOpenRepositories();
  EXPECT_TRUE(ReadBytes(target) == before);

  HeldByOtherProcess other(target);
  ASSERT_TRUE(other.holding());
  message = repo::CopyTemplate(program_, target);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text.rfind("(E0024) ", 0), 0u) << message->text;
  EXPECT_TRUE(ReadBytes(target) == before);
}

// The copy does not create folders. The temporary file cannot be made in one that is absent, and
// the system's reason goes into the message.
TEST_F(Template, CopyIntoAMissingFolderSaysWhy) {
  const auto message = repo::CopyTemplate(program_, dir_.File("no/such/folder/new.mdb"));
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text.rfind("(E0025) ", 0), 0u) << message->text;
  EXPECT_FALSE(fs::exists(dir_.File("no")));
}

}  // namespace
