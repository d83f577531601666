// What the file table and column editors store, as the USE statement
// generator reads it back, and as real copybook columns keep it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/file_editors_test_support.h"
#include "mapper/editors/frm_column_ksrf.h"
#include "mapper/editors/frm_table_ksrf.h"
#include "mapper/editors/list_combo_box.h"
#include "mapper/editors/remarks_box.h"
#include "mapper/generate/db_use_source.h"
#include "mapper/generate/use_script.h"

namespace {

namespace fs = std::filesystem;
using filetest::Choose;

// Gathers what the generator writes, in the order of the Write calls, so that a whole script can
// be compared as one string. Write reports success each time and leaves the error text alone.
class CollectedScript : public UseOutput {
 public:
  bool Write(std::string_view bytes, std::string*) override {
    text.append(bytes);
    return true;
  }
  std::string text;
};

// Every line, the last one included, ends in CR LF, so comparing with a script checks its line
// ends too.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Both editors of a test work on one repository: the helpers refill tables_ or columns_ from it
// before each dialog, so an editor opens on what the earlier ones stored. Script then reads the
// same repository back.
class FileEditorsStore : public testing::Test {
 protected:
  // A table made in the table editor; its TableNo.
  std::string CreateTable(const std::string& type, long long dbaseId, const std::function<void(frmTableKSRF&)>& fill) {
    catalog_.FillTables(tables_, dbaseId);
    // Row 0 asks for a new table, in the same way as EditColumn's row 0 asks for a new column.
    editorstest::PrepareOpening(tables_, 0, tables_.MaxRows());
    frmTableKSRF editor(tables_, catalog_.repo.number(), type);
    fill(editor);
    editor.cmdOK_Click();
    // A dialog's result is Rejected until it is accepted, so this fails when a check in OK refused
    // the typed values.
    EXPECT_EQ(editor.result(), QDialog::Accepted) << type;
    // Relies on the grid still standing on the new table's row after the save. The key stays text
    // here, as EditColumn takes it.
    return tables_.cell(tables_.Row(), lists::tables_col::kTableNo);
  }
  // The column editor on a row of the table's columns (0: a new column).
  void EditColumn(const std::string& type, const std::string& tableNo, int row,
                  const std::function<void(frmColumnKSRF&)>& fill) {
    // std::stoll throws on empty text, so a table that got no number stops the test here instead
    // of giving misleading column failures later.
    catalog_.FillColumns(columns_, std::stoll(tableNo));
    editorstest::PrepareOpening(columns_, row, columns_.MaxRows());
    frmColumnKSRF editor(columns_, catalog_.repo.number(), type);
    fill(editor);
    editor.cmdOK_Click();
    EXPECT_EQ(editor.result(), QDialog::Accepted) << type << " row " << row;
  }
  // The generator is given the database and the owner lookup but not the grids, so the script
  // shows what the editors wrote to the repository rather than what the lists display.
  std::string Script(const std::string& type, const std::string& dbaseId) {
    DbUseSource source(catalog_.repo.db(), writers::OwnerLookupFor(catalog_.repo.number()));
    CollectedScript out;
    UseRunError error;
    // EXPECT does not stop the function: after a failed run the text collected so far is still
    // returned and compared.
    EXPECT_TRUE(glbl_GenerateUseScript(UseCatalog{type, dbaseId, ""}, source, out, UseRunHooks{}, &error))
        << error.message;
    return out.text;
  }

  // Declared before the grids, so the application and the fixed stamp clock its constructor sets
  // up exist first and go last.
  filetest::FileCatalog catalog_;
  grid::GridModel tables_, columns_;
};

// Makes one table in each of two catalogs purely through the dialogs, then compares each catalog's
// complete script. Names typed in lower case, such as prod.account, are expected in upper case.
TEST_F(FileEditorsStore, TheUseScriptCarriesWhatTheDialogsStored) {
  const std::string account = CreateTable("KSRF", 5, [](frmTableKSRF& e) {
    QTest::keyClicks(e.txtName(), "ACCOUNT");
    QTest::keyClicks(e.txtDDDSName(), "prod.account");
  });
  // A KSRF column shows its index list once it has an index type or a flag:
  // each key column is made flagged first, then given its index.
  for (const char* name : {"ACCT_KEY", "ALT_KEY"}) {
    EditColumn("KSRF", account, 0, [&](frmColumnKSRF& e) {
      QTest::keyClicks(e.txtName(), name);
      QTest::keyClicks(e.txtOffset(), "0");
      // Different lengths tell the two keys apart in the script: ACCT_KEY has LENGTH 8 and ALT_KEY
      // has LENGTH 10.
      QTest::keyClicks(e.txtLength(), std::string(name) == "ACCT_KEY" ? "8" : "10");
      e.chkUseRecLth()->click();
    });
  }
  // Row 1 is ACCT_KEY, the first column made. A failing ASSERT_TRUE leaves only this lambda, so
  // EditColumn would still press OK afterwards.
  EditColumn("KSRF", account, 1, [](frmColumnKSRF& e) {
    ASSERT_TRUE(e.showsIndexList());
    Choose(e.cboIndex(), "Primary");
    // The variable type gives a VARCHAR two shorter than the field: length 8 becomes VARCHAR(6)
    // here, and REC_DATA's 32 becomes VARCHAR(30).
    Choose(e.cboDatatype(), "Variable Length Character");
  });
  // Row 2 is ALT_KEY. Its flag was set in the loop above, yet its entry in the script is expected
  // without USE RECORD LENGTH, because the offset moves from 0 to 8.
  EditColumn("KSRF", account, 2, [](frmColumnKSRF& e) {
    Choose(e.cboIndex(), "Secondary");
    QTest::keyClicks(e.txtDSName(), "alt.path");
    editorstest::Retype(e.txtOffset(), "8");  // a key off the record's start keeps no flag
    Choose(e.cboDatatype(), "Character");
  });
  // REC_DATA spans bytes 0 to 31 and so overlaps both keys, at 0 to 7 and 8 to 17; the editor has
  // to accept that. It has the flag but no index, so no index line is expected for it.
  EditColumn("KSRF", account, 0, [](frmColumnKSRF& e) {
    QTest::keyClicks(e.txtName(), "REC_DATA");
    QTest::keyClicks(e.txtOffset(), "0");
    QTest::keyClicks(e.txtLength(), "32");
    Choose(e.cboDatatype(), "Variable Length Character");
    e.chkUseRecLth()->click();
  });
  // The columns appear in the order they were made, not by offset, with a comma after each one but
  // the last.
  EXPECT_EQ(Script("KSRF", "5"), Lines({"DROP TABLE ACCOUNT",
                                        "USE TABLE ACCOUNT DBTYPE KSRF",
                                        "   DS 'PROD.ACCOUNT'",
                                        "(",
                                        "  ACCT_KEY SOURCE DEFINITION",
                                        "   DATAMAP OFFSET 0 LENGTH 8 DATATYPE V",
                                        "    /* Primary Index Column */",
                                        "   USE AS VARCHAR(6) USE RECORD LENGTH,",
                                        "  ALT_KEY SOURCE DEFINITION",
                                        "   DATAMAP OFFSET 8 LENGTH 10 DATATYPE C",
                                        "    SECONDARY DS 'ALT.PATH'",
                                        "   USE AS CHAR(10),",
                                        "  REC_DATA SOURCE DEFINITION",
                                        "   DATAMAP OFFSET 0 LENGTH 32 DATATYPE V",
                                        "   USE AS VARCHAR(30) USE RECORD LENGTH",
                                        ")"}));

  // This table goes into catalog 6, so neither script may contain the other's table. The DBTYPE in
  // the script is plain KSRF although the editor's type is KSRF NEP.
  const std::string nep = CreateTable("KSRF NEP", 6, [](frmTableKSRF& e) {
    QTest::keyClicks(e.txtName(), "NEPACCT");
    QTest::keyClicks(e.txtDDDSName(), "nep.acct");
    QTest::keyClicks(e.txtCatalog(), "nep.cat");
    QTest::keyClicks(e.txtRecExitName(), "rxit");
    QTest::keyClicks(e.txtRecExitMaxLth(), "512");
  });
  // Here the index is chosen while the column is being created, without the second edit the KSRF
  // keys needed. The index has a catalog of its own, printed below its SECONDARY line.
  EditColumn("KSRF NEP", nep, 0, [](frmColumnKSRF& e) {
    QTest::keyClicks(e.txtName(), "ID");
    QTest::keyClicks(e.txtOffset(), "0");
    QTest::keyClicks(e.txtLength(), "4");
    Choose(e.cboDatatype(), "Character");
    Choose(e.cboIndex(), "Secondary");
    QTest::keyClicks(e.txtDSName(), "nep.aix");
    QTest::keyClicks(e.txtCatalog(), "nep.aixcat");
  });
  // Starts at offset 4, directly after the four bytes of ID, and has no index.
  EditColumn("KSRF NEP", nep, 0, [](frmColumnKSRF& e) {
    QTest::keyClicks(e.txtName(), "TXT");
    QTest::keyClicks(e.txtOffset(), "4");
    QTest::keyClicks(e.txtLength(), "20");
    Choose(e.cboDatatype(), "Character");
  });
  EXPECT_EQ(Script("KSRF NEP", "6"), Lines({"DROP TABLE NEPACCT",
                                            "USE TABLE NEPACCT DBTYPE KSRF",
                                            "   DS 'NEP.ACCT'",
                                            "   CATALOG 'NEP.CAT'",
                                            "   RECORD EXIT RXIT RECORD MAXLENGTH 512",
                                            "(",
                                            "  ID SOURCE DEFINITION",
                                            "   DATAMAP OFFSET 0 LENGTH 4 DATATYPE C",
                                            "    SECONDARY DS 'NEP.AIX'",
                                            "     CATALOG 'NEP.AIXCAT'",
                                            "   USE AS CHAR(4),",
                                            "  TXT SOURCE DEFINITION",
                                            "   DATAMAP OFFSET 4 LENGTH 20 DATATYPE C",
                                            "   USE AS CHAR(20)",
                                            ")"}));
}

// The columns of the pending authorisation summary copybook in an RMS table,
// as the copybook import writes them: the OCCURS item as a record array, the
// two COMP counts with code "H", which the RMS list does not offer.
const char kSummaryColumns[] = R"(
INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, WithConversion, Offset, Length, ExitProc, NullIs,
  NativeDataType, SQLDataType, Remarks, OccursDependCol) VALUES
  (701, 70, 1, 'PA_ACCT_ID', NULL, 0, 6, NULL, NULL, 'P', 'DECIMAL(11)', 'COBOL Name PA-ACCT-ID', NULL),
  (702, 70, 2, 'PA_CUST_ID', NULL, 6, 9, NULL, NULL, 'C', 'CHAR(9)', 'COBOL Name PA-CUST-ID', NULL),
  (703, 70, 3, 'PA_AUTH_STATUS', NULL, 15, 1, NULL, NULL, 'C', 'CHAR(1)', 'COBOL Name PA-AUTH-STATUS', NULL),
  (704, 70, 4, '-- Record Array (5) --', '1', 16, 2, '5', '5', '!s', NULL, NULL, NULL),
  (705, 70, 5, 'PA_ACCOUNT_STATUS', NULL, 0, 2, NULL, NULL, 'C', 'CHAR(2)', 'COBOL Name PA-ACCOUNT-STATUS', NULL),
  (706, 70, 6, '-- End of Array --', NULL, NULL, NULL, NULL, NULL, '!e', NULL, NULL, 704),
  (707, 70, 7, 'PA_CREDIT_LIMIT', NULL, 26, 6, NULL, NULL, 'P', 'DECIMAL(11,2)', 'COBOL Name PA-CREDIT-LIMIT', NULL),
  (708, 70, 8, 'PA_CASH_LIMIT', NULL, 32, 6, NULL, NULL, 'P', 'DECIMAL(11,2)', 'COBOL Name PA-CASH-LIMIT', NULL),
  (709, 70, 9, 'PA_CREDIT_BALANCE', NULL, 38, 6, NULL, NULL, 'P', 'DECIMAL(11,2)', 'COBOL Name PA-CREDIT-BALANCE',
   NULL),
  (710, 70, 10, 'PA_CASH_BALANCE', NULL, 44, 6, NULL, NULL, 'P', 'DECIMAL(11,2)', 'COBOL Name PA-CASH-BALANCE',
   NULL),
  (711, 70, 11, 'PA_APPROVED_AUTH_CNT', NULL, 50, 2, NULL, NULL, 'H', 'SMALLINT', 'COBOL Name PA-APPROVED-AUTH-CNT',
   NULL),
  (712, 70, 12, 'PA_DECLINED_AUTH_CNT', NULL, 52, 2, NULL, NULL, 'H', 'SMALLINT', 'COBOL Name PA-DECLINED-AUTH-CNT',
   NULL),
  (713, 70, 13, 'PA_APPROVED_AUTH_AMT', NULL, 54, 6, NULL, NULL, 'P', 'DECIMAL(11,2)',
   'COBOL Name PA-APPROVED-AUTH-AMT', NULL),
  (714, 70, 14, 'PA_DECLINED_AUTH_AMT', NULL, 60, 6, NULL, NULL, 'P', 'DECIMAL(11,2)',
   'COBOL Name PA-DECLINED-AUTH-AMT', NULL)
)";

// Appends one character to the remarks of each real column through the editor and repeats the same
// change on a copy of the stored rows. Any other cell that a save altered makes the two differ at
// the end.
TEST_F(FileEditorsStore, CopybookColumnsKeepEveryCellOnARemarksOnlySave) {
  const char* corpus = std::getenv("QMR_CORPUS");
  // Without QMR_CORPUS the path is relative, so the copybook is looked for under the working
  // directory.
  const fs::path copybook = fs::path(corpus ? corpus : "") / "copybooks" / "CIPAUSMY.cpy";
  if (!fs::exists(copybook)) GTEST_SKIP() << "the sample copybooks are not beside the repository";
  std::ifstream in(copybook);
  std::stringstream read;
  read << in.rdbuf();
  const std::string text = read.str();

  catalog_.repo.Seed("INSERT INTO Tables (TableNo, DBaseID, TableName, NameType, DDDSName) "
                     "VALUES (70, 5, 'SUMMARY', 'DS', 'PAUSUM.DAT')");
  catalog_.repo.Seed(kSummaryColumns);
  // The checks below lean on this column order: WithConversion directly follows ColumnName, and
  // another cell follows Remarks. Sorting by SeqNo makes grid row n the entry n - 1.
  const char kAllCells[] =
      "SELECT Key, TableNo_29, SeqNo, ColumnName, WithConversion, SegName, FieldName, Offset, Length, ExitProc, "
      "SQLDataType, NullIs, RecRefName, ElementName, NativeDataType, IndexType, DDDS, DDDSName, Remarks, "
      "OccursDependCol FROM Columns WHERE TableNo_29 = 70 ORDER BY SeqNo";
  std::vector<std::string> expected = catalog_.repo.Rows(kAllCells);
  // Must stop the test when it fails, since the loop indexes this vector by grid row.
  ASSERT_EQ(expected.size(), 14u);

  // Filled here for the names the loop reads; EditColumn fills the same grid again for each row,
  // which leaves the number of rows at 14.
  catalog_.FillColumns(columns_, 70);
  int edited = 0;
  for (int row = 1; row <= columns_.MaxRows(); ++row) {
    const std::string name = columns_.cell(row, lists::columns_col::kColumnName);
    // True for codes that begin with "!", here rows 4 (!s) and 6 (!e). They stay unedited and must
    // come back unchanged as well.
    if (columns_.cell(row, lists::columns_col::kNativeDataType).rfind('!', 0) == 0) continue;  // a marker
    // Each column is a data item of the copybook.
    std::string item = name;
    // Turns a column name back into its COBOL form, for example PA_ACCT_ID into PA-ACCT-ID.
    for (char& ch : item) ch = ch == '_' ? '-' : ch;
    // The names hold only letters and hyphens, so they can go into the pattern unescaped. The word
    // boundary keeps 05 from matching the tail of a longer number.
    EXPECT_TRUE(std::regex_search(text, std::regex("\\b05\\s+" + item + "\\s+PIC"))) << item;

    EditColumn("RMS", "70", row, [](frmColumnKSRF& e) {
      // Moved to the end first, so that the mark lands behind the stored text, where the expected
      // row has it too.
      e.txtRemarks()->moveCursor(QTextCursor::End);
      QTest::keyClicks(e.txtRemarks(), "!");
    });
    std::string& cells = expected[static_cast<size_t>(row - 1)];
    const size_t remarks = cells.find("|COBOL Name ");
    // The next bar after the start of the remarks ends that cell, so the mark goes just before it:
    // "COBOL Name PA-ACCT-ID" becomes "COBOL Name PA-ACCT-ID!".
    cells.insert(cells.find('|', remarks + 1), "!");
    // Without a conversion exit the flag is stored as "N" where it was empty.
    const std::string empty = "|" + name + "|<null>|";
    // The bars on both sides tie the match to the whole name cell. If the flag were not null
    // beforehand, find would return npos and replace would throw.
    cells.replace(cells.find(empty), empty.size(), "|" + name + "|N|");
    ++edited;
  }
  // Fourteen rows less the two markers; this also catches a loop that skipped everything.
  EXPECT_EQ(edited, 12);
  EXPECT_EQ(catalog_.repo.Rows(kAllCells), expected);
  // The two counts still show their own type.
  columns_.SetRow(11);
  // Row 11 is PA_APPROVED_AUTH_CNT, stored with code H. This editor is opened only to read what it
  // shows and is never saved.
  frmColumnKSRF count(columns_, catalog_.repo.number(), "RMS");
  EXPECT_EQ(count.cboDatatype()->currentText(), "Half Word");
  EXPECT_EQ(count.cboSQLDatatype()->currentText(), "SMALLINT");
}

}  // namespace
