/*
 * Builds what a window test runs on: one application object, settings in a folder of the test's
 * choice, and repository files made with plain SQLite calls. The SQL goes through Exec, which
 * turns an SQLite error into an exception, so a bad statement stops the test instead of leaving a
 * half-filled file unnoticed. FrameFixture puts the parts together, and its order matters:
 * settings, template, current folder and scripted dialogs are in place before the frame is
 * constructed. Its destructor takes the frame down first and then undoes the dialogs and the
 * current folder, both of which are process-wide.
 */
#include "mapper/shell/shell_test_support.h"

#include <QApplication>
#include <QSettings>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "mapper/shell/main_frame.h"
#include "platform/cobparser/cobparser_loader.h"
#include "platform/remotefile/remote_file.h"

namespace shelltest {

void EnsureApplication() {
  // QApplication keeps references to argc and argv, so they are static and outlive this call.
  static int argc = 1;
  static char name[] = "shell_test";
  static char* argv[] = {name, nullptr};
  // The static initialiser runs once, so repeated calls are harmless. An application object that
  // already exists is kept and app stays null; one created here is not deleted.
  static QApplication* app = QApplication::instance() == nullptr ? new QApplication(argc, argv)
                                                                 : nullptr;
  (void)app;
  // The outside libraries are in the program folder, not beside the test.
  if (const char* programDir = std::getenv("QMR_PROGRAM_DIR")) {
    // Without QMR_PROGRAM_DIR both loaders keep the folder they have.
    remotefile::SetLibraryFolder(programDir);
    cobparser::ParserLibrary::SetProgramFolder(programDir);
  }
}

void UseSettingsFolder(const QString& dir,
                       const std::vector<std::pair<std::string, std::string>>& fontKeys) {
  // setPath affects only QSettings objects constructed later, so it has to come before store.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir);
  QSettings store(QSettings::NativeFormat, QSettings::UserScope, "DARIR32");
  // Removes the whole Font group, so keys from an earlier call with the same folder do not
  // survive. With an empty fontKeys the group stays absent.
  store.remove("Font");
  for (const auto& [key, value] : fontKeys)
    store.setValue(QString("Font/%1").arg(QString::fromStdString(key)),
                   QString::fromStdString(value));
  // Writes the file now instead of waiting for the destructor or the event loop.
  store.sync();
}

namespace {

// One call may hold several statements. sqlite3_exec stops at the first one that fails, and those
// before it keep their effect unless the text opened a transaction.
void Exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    // The text is copied before sqlite3_free releases SQLite's buffer. SQLite may report an error
    // without a message, which gives "?".
    std::string text = message != nullptr ? message : "?";
    sqlite3_free(message);
    throw std::runtime_error(text + " in " + sql);
  }
}

// Makes an SQL string literal by doubling each single quote: O'Neil becomes 'O''Neil', and empty
// text becomes ''.
std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

}  // namespace

// Starts from an empty file each time: remove deletes an old repository and does nothing when
// there is none. The tables must exist before the KeyValues rows, and those before the UPDATE at
// the end, which would otherwise match no row.
void WriteRepository(const std::string& path, const std::vector<CatalogRow>& catalogs) {
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create " + path);
  const char* schema = R"(
    CREATE TABLE KeyValues (TableName Text(50) COLLATE NOCASE, KeyValue INTEGER);
    CREATE TABLE DBase (DBaseID INTEGER, DBaseName Text(50) COLLATE NOCASE, NodeID INTEGER,
      DateCreated Text(10) COLLATE NOCASE, TimeCreated Text(11) COLLATE NOCASE,
      DateLastUpdated Text(10) COLLATE NOCASE, TimeLastUpdated Text(11) COLLATE NOCASE,
      DBType Text(14) COLLATE NOCASE, Remarks TEXT COLLATE NOCASE, Y2K Text(1) COLLATE NOCASE);
    CREATE TABLE Owner (OwnerID INTEGER, TimeCreated Text(11) COLLATE NOCASE,
      OwnerName Text(30) COLLATE NOCASE, OwnerDesc TEXT COLLATE NOCASE,
      DateCreated Text(10) COLLATE NOCASE, TimeLastUpdated Text(11) COLLATE NOCASE,
      DateLastUpdated Text(10) COLLATE NOCASE);
    CREATE TABLE Tables (TableNo INTEGER, DBaseID INTEGER, TableName Text(50) COLLATE NOCASE,
      OwnerID INTEGER, PathName Text(50) COLLATE NOCASE, NameType Text(2) COLLATE NOCASE,
      LeafSegment Text(8) COLLATE NOCASE, Alias Text(32) COLLATE NOCASE,
      DDDSName Text(44) COLLATE NOCASE, RecType Text(8) COLLATE NOCASE,
      SchemaName Text(8) COLLATE NOCASE, FileName Text(8) COLLATE NOCASE,
      Subschema Text(8) COLLATE NOCASE, DBDBDName Text(8) COLLATE NOCASE, VersionNo NUMERIC,
      TableRemarks TEXT COLLATE NOCASE, RefOnly Text(1) COLLATE NOCASE,
      RecExitName Text(8) COLLATE NOCASE, RecExitMaxLth Text(6) COLLATE NOCASE);
    CREATE TABLE Sets (Key INTEGER, Sequence INTEGER, TableNo_30 INTEGER,
      RecName Text(32) COLLATE NOCASE, SetName Text(32) COLLATE NOCASE,
      Alias Text(32) COLLATE NOCASE);
    CREATE TABLE Columns (Key INTEGER, TableNo_29 INTEGER, SeqNo INTEGER,
      ColumnName Text(32) COLLATE NOCASE, SegName Text(8) COLLATE NOCASE,
      FieldName Text(32) COLLATE NOCASE, Offset NUMERIC, Length NUMERIC,
      NativeDataType Text(2) COLLATE NOCASE, SQLDataType Text(30) COLLATE NOCASE,
      NullIs Text(30) COLLATE NOCASE, ExitProc Text(8) COLLATE NOCASE,
      WithConversion Text(1) COLLATE NOCASE, RecRefName Text(32) COLLATE NOCASE,
      ElementName Text(32) COLLATE NOCASE, IndexType Text(1) COLLATE NOCASE,
      DDDS Text(2) COLLATE NOCASE, DDDSName Text(44) COLLATE NOCASE,
      Remarks TEXT COLLATE NOCASE, OccursDependCol NUMERIC);
    CREATE TABLE Indexes (Key INTEGER NOT NULL PRIMARY KEY, TableKey INTEGER, OwnerID INTEGER,
      IndexName Text(30) COLLATE NOCASE, IndexUnique Text(1) COLLATE NOCASE,
      DDDS Text(2) COLLATE NOCASE, DDDSName Text(44) COLLATE NOCASE,
      PCBPrefix Text(8) COLLATE NOCASE, Remarks TEXT COLLATE NOCASE);
    CREATE TABLE IndexColumns (Key INTEGER NOT NULL PRIMARY KEY, IndexKey INTEGER,
      TableKey INTEGER, SeqNo INTEGER, ColumnID INTEGER, AscDesc Text(1) COLLATE NOCASE);
  )";
  Exec(db, schema);
  // Every data table gets a counter row at 0; KeyValues has none for itself.
  for (const char* table : {"DBase", "Owner", "Tables", "Sets", "Columns", "Indexes", "IndexColumns"})
    Exec(db, std::string("INSERT INTO KeyValues VALUES ('") + table + "', 0)");
  int key = 0;
  // DBaseIDs follow the order of catalogs, starting at 1. Two catalogs get 1 and 2 and leave the
  // DBase counter at 2; an empty list leaves it at 0.
  for (const CatalogRow& row : catalogs) {
    ++key;
    // The INSERT names no columns, so its values must keep the order of CREATE TABLE DBase. The
    // dates and times are constants, which keeps the rows the same from run to run.
    Exec(db, "INSERT INTO DBase VALUES (" + std::to_string(key) + ", " + Quote(row.name) +
                 ", 0, '07/27/1998', '02:05:09 PM', '08/01/1998', '10:00:00 AM', " +
                 Quote(row.type) + ", " + Quote(row.remarks) + ", " + Quote(row.y2k) + ")");
  }
  Exec(db, "UPDATE KeyValues SET KeyValue = " + std::to_string(key) + " WHERE TableName = 'DBase'");
  sqlite3_close(db);
}

// sqlite3_open creates a missing file, so a wrong path shows up as a "no such table" error from
// the statement rather than as a failure to open.
void ExecSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
  try {
    Exec(db, sql);
  } catch (...) {
    // Exec reports failure by throwing, so the handle is closed here before the exception goes on
    // to the caller.
    sqlite3_close(db);
    throw;
  }
  sqlite3_close(db);
}

void WriteListsRepository(const std::string& path) {
  // The order fixes the ids used below: Payroll becomes DBaseID 1 and Sales 2, with the DBase
  // counter already at 2.
  WriteRepository(path, {{"Payroll", "HSK", "pay"}, {"Sales", "M204", ""}});
  // Rows refer to each other by literal key, so a changed key must be changed everywhere it
  // appears. ORDERS has OwnerID 0, which no Owner row carries, and the SeqNo values 1, 3, 7 leave
  // gaps. The closing updates set each counter to the highest key inserted, such as 102 for
  // Columns; a new row with a higher key needs its counter raised too.
  ExecSql(path, R"(
    INSERT INTO Owner VALUES (1, '02:05:09 PM', 'SMITH', 'Main owner', '07/27/1998', '10:00:00 AM', '08/01/1998');
    INSERT INTO Owner VALUES (2, '09:15:00 AM', 'ADAMS', NULL, '01/02/1999', '09:15:00 AM', '01/02/1999');
    INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, TableRemarks, RefOnly)
      VALUES (10, 1, 'EMPLOYEE', 1, 'Staff', 'N');
    INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, TableRemarks, RefOnly)
      VALUES (11, 1, 'DEPT', 2, NULL, 'N');
    INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, TableRemarks, RefOnly)
      VALUES (12, 2, 'ORDERS', 0, NULL, 'N');
    INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, SQLDataType, Remarks)
      VALUES (100, 10, 1, 'EMP_ID', 0, 6, 'CHAR(6)', 'the key');
    INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, SQLDataType, Remarks)
      VALUES (101, 10, 3, 'EMP_NAME', 6, 30, 'CHAR(30)', NULL);
    INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, SQLDataType, Remarks)
      VALUES (102, 10, 7, 'SALARY', 36, 4, 'INTEGER', NULL);
    INSERT INTO Indexes (Key, TableKey, OwnerID, IndexName, IndexUnique, Remarks)
      VALUES (200, 10, 1, 'EMPIDX', 'Y', 'primary');
    UPDATE KeyValues SET KeyValue = 2 WHERE TableName = 'Owner';
    UPDATE KeyValues SET KeyValue = 12 WHERE TableName = 'Tables';
    UPDATE KeyValues SET KeyValue = 102 WHERE TableName = 'Columns';
    UPDATE KeyValues SET KeyValue = 200 WHERE TableName = 'Indexes';
  )");
}

// Binary mode keeps line ends as they are stored. A file that cannot be opened gives an empty
// string, just like an empty file.
std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

FrameFixture::FrameFixture(bool withTemplate) {
  EnsureApplication();
  // The folder lies inside work_, so the settings vanish with it.
  UseSettingsFolder(work_.filePath("settings"));
  if (withTemplate) WriteRepository(programDir() + "/initial.idb");
  // The current folder belongs to the whole process, so the old one is kept for the destructor.
  // The change comes before the frame is constructed, so that the frame starts in the work folder.
  previousDir_ = std::filesystem::current_path().string();
  std::filesystem::current_path(work_.path().toStdString());
  // Installed before the frame exists, so dialogs raised while it starts already reach the script.
  scope_ = std::make_unique<dlg::ScopedDialogService>(dialogs_);
  frame_ = std::make_unique<MainFrame>(programDir());
  frame_->show();
}

FrameFixture::~FrameFixture() {
  // The scripted dialogs stay installed while the frame closes, is destroyed and pending events
  // run, because each of these may still raise a dialog.
  frame_->close();
  frame_.reset();
  QApplication::processEvents();
  scope_.reset();
  // Leaves the work folder before work_ is destroyed after this body; some platforms refuse to
  // delete a current folder.
  std::filesystem::current_path(previousDir_);
}

// Only composes the path; no file is created.
std::string FrameFixture::dataPath(const std::string& name) const {
  return work_.filePath(QString::fromStdString(name)).toStdString();
}

std::string FrameFixture::programDir() const { return program_.path().toStdString(); }

}  // namespace shelltest
