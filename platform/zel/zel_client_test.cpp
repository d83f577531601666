/*
 * Tests the client layer through its public calls, against real SQLite files in a temporary
 * folder. The fixture builds a small database and starts the manager before each of its tests;
 * helpers then connect, bind a package and run single statements through the full start-to-stop
 * call sequence, returning the sqlcode. A statement needs a connection and a package bound on it,
 * so most tests begin with both. Where stored data matters, a test commits or rolls back, restarts
 * the layer and reads the file back through the fixture functions. The last tests need no
 * database.
 */
#include "platform/zel/zel_client.h"
#include "platform/zel/zel_fixture.h"
#include "platform/zel/zel_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zel::fixture::Server;

// Creator, package name and token have to agree with kBindFile, or statements fail with a package
// or token error. The two names are blank padded to 8 characters each.
constexpr char kPid[] = "SQLAPGIDTESTER  TESTPKG 0123456789ABCDEF";
const sqla_runtime_info kRuntime = {{'S', 'Q', 'L', 'A', 'R', 'T', 'I', 'N'}, 2, {' ', ' ', ' ', ' '}};

// Sections 1 and 3 run immediate and prepared statements, 2 is the static cursor whose column
// order Row::vars follows, and 5 serves the program's own descriptor area. Numbers 4 and 7 are
// absent, and one test relies on 7 staying so. Tests derive faulty files by searching this text
// for pieces such as "SECTION 3" or "NODE,", so a change here can shift what they replace.
constexpr char kBindFile[] =
    "ZELBIND 1\n"
    "PACKAGE TESTPKG\n"
    "CREATOR TESTER\n"
    "TOKEN 0123456789ABCDEF\n"
    "SECTION 1 DYNAMIC\n"
    "SECTION 2 CURSOR SYSKZR.SYSSERVERS SERVER,NODE,REMARKS,COMMRATE,PACKED_DESC\n"
    "SECTION 3 DYNAMIC\n"
    "SECTION 5 DYNAMIC_CURSOR\n"
    "END\n";

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the text is in the file before a
// bind opens it. An existing file is replaced.
void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A folder of databases with TESTDB in it, the manager started, nothing
// connected; every test begins without faults.
class ZelLayer : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/zel_client_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    setenv("ZEL_DB_DIR", dir_.c_str(), 1);
    // Faults and layer state belong to the process, not to the fixture object, so what an earlier
    // test left behind is cleared before the database is built.
    zel::test::reset();
    zel::test::restart_layer();
    // The two rows differ where the cursor tests need it: S1 has remarks and a COMMRATE, S2 has
    // NULL in both.
    Server one;
    one.server = "S1";
    one.remarks = "first";
    Server two;
    two.server = "S2";
    two.commrate.reset();
    ASSERT_TRUE(zel::fixture::create_database(dir_, "TESTDB", {one, two}, {{"MAP1"}}));
    ASSERT_EQ(sqlestar_api(), 0);
  }
  // Runs even when a test stopped at a failed ASSERT, so the layer is restarted and the folder
  // removed in that case too.
  void TearDown() override {
    zel::test::restart_layer();
    zel::test::reset();
    fs::remove_all(dir_);
  }

  // Runs one statement the way the tool does and returns its sqlcode.
  int32_t run(uint16_t call_type, uint16_t section, const std::vector<sqla_setd_list>& input = {},
              const std::vector<sqla_setd_list>* output = nullptr, const char* text = nullptr,
              sqlda* area = nullptr, const char* pid = kPid) {
    // The return values of the single calls are ignored, because the SQLCA registered here carries
    // the outcome. Lists, text and area have to be handed over between this call and sqlacall.
    sqlastrt(pid, &kRuntime, &ca_);
    // Without input no list is allocated, and sqlacall gets list id 0 in its place.
    if (!input.empty()) {
      sqlaaloc(SQLA_INPUT, static_cast<uint16_t>(input.size()), 1, nullptr);
      sqlasetd(SQLA_INPUT, 0, static_cast<uint16_t>(input.size()), input.data(), nullptr);
    }
    if (output != nullptr) {
      sqlaaloc(SQLA_OUTPUT, static_cast<uint16_t>(output->size()), 1, nullptr);
      sqlasetd(SQLA_OUTPUT, 0, static_cast<uint16_t>(output->size()), output->data(), nullptr);
    }
    if (text != nullptr) sqlastls(0, text, nullptr);
    if (area != nullptr) sqlausda(SQLA_OWN_AREA, area, nullptr);
    // An own area takes precedence over an output list when a caller passes both.
    sqlacall(call_type, section, input.empty() ? 0 : SQLA_INPUT,
             area != nullptr ? SQLA_OWN_AREA : output != nullptr ? SQLA_OUTPUT : 0, nullptr);
    sqlastop(nullptr);
    return ca_.sqlcode;
  }

  int32_t connect(const char* name) {
    // One byte more than the 8 characters copied: strncpy adds no terminator to a name of full
    // length, so the zeroed ninth byte provides it.
    char buffer[9] = {};
    std::strncpy(buffer, name, 8);
    return run(SQLA_CONNECT, SQLA_CONNECT_TO, {{SQL_TYP_CSTR, sizeof buffer, buffer, nullptr}});
  }

  // Returns the call's own result and hands out the sqlcode separately, since a bind can return 0
  // and still have failed. T.msg is emptied by the next bind, so it shows the latest one only.
  int bind(const std::string& text, int32_t* sqlcode = nullptr) {
    write_file(fs::path(dir_) / "T.bnd", text);
    sqlca ca{};
    const int rc = sqlabndx((dir_ + "/T.bnd").c_str(), (dir_ + "/T.msg").c_str(), nullptr, &ca);
    if (sqlcode != nullptr) *sqlcode = ca.sqlcode;
    return rc;
  }

  // ASSERT macros need a function returning void. A failure here leaves this helper only; the
  // calling test goes on.
  void connect_and_bind() {
    ASSERT_EQ(connect("TESTDB"), 0);
    int32_t sqlcode = -1;
    ASSERT_EQ(bind(kBindFile, &sqlcode), 0);
    ASSERT_EQ(sqlcode, 0);
  }

  std::vector<std::string> folder_entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    // directory_iterator gives no particular order, so the names are sorted to make two listings
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string dir_;
  sqlca ca_{};
};

TEST_F(ZelLayer, ConnectTakesOrdinaryNamesOfExistingFilesOnly) {
  fs::create_directory(fs::path(dir_) / "SUB");
  ASSERT_TRUE(zel::fixture::create_database(dir_ + "/SUB", "INNER", {}, {}));
  fs::create_symlink(fs::path(dir_) / "TESTDB.db", fs::path(dir_) / "LINKED.db");
  // Taken after the subfolder and the link exist, so a difference at the end can only come from
  // the connects.
  const auto before = folder_entries();
  // "testdb" finds TESTDB, so case does not matter in a name. LINKED points at a good database and
  // is refused all the same, because it is a symbolic link.
  struct Case {
    const char* name;
    int32_t sqlcode;
  } cases[] = {
      {"TESTDB", 0},      {"testdb", 0},       {"NOSUCH", zel::kDatabaseNotFound},
      {"SUB/INNER", zel::kDatabaseNotFound}, {"../TESTDB", zel::kDatabaseNotFound},
      {"", zel::kDatabaseNotFound},          {"TEST DB", zel::kDatabaseNotFound},
      {"LINKED", zel::kDatabaseNotFound},    {"SUB", zel::kDatabaseNotFound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(connect(c.name), c.sqlcode) << c.name;
    // Without this reset, the connect after a successful one would report kAlreadyConnected
    // instead of its own outcome.
    run(SQLA_CONNECT, SQLA_CONNECT_RESET);
  }
  EXPECT_EQ(folder_entries(), before) << "a connect never creates a file";
}

TEST_F(ZelLayer, ConnectNeedsAStartedManagerAndStartNeedsTheFolder) {
  // Takes back the start made in SetUp, so the first connect meets a manager that is not running.
  zel::test::restart_layer();
  EXPECT_EQ(connect("TESTDB"), zel::kManagerNotStarted);
  setenv("ZEL_DB_DIR", (dir_ + "/missing").c_str(), 1);
  EXPECT_EQ(sqlestar_api(), zel::kStartFailed);
  setenv("ZEL_DB_DIR", dir_.c_str(), 1);
  // A failed start is not final: once the variable names an existing folder again, the same
  // process can start and connect.
  EXPECT_EQ(sqlestar_api(), 0);
  EXPECT_EQ(connect("TESTDB"), 0);
  EXPECT_EQ(connect("TESTDB"), zel::kAlreadyConnected);
}

TEST_F(ZelLayer, BindRefusesFilesItCannotUse) {
  ASSERT_EQ(connect("TESTDB"), 0);
  sqlca ca{};
  EXPECT_EQ(sqlabndx((dir_ + "/none.bnd").c_str(), (dir_ + "/T.msg").c_str(), nullptr, &ca),
            zel::kBindFileError);
  // The message file is opened before the bind file, so the reason is on record even though there
  // was nothing to read.
  EXPECT_NE(read_file(fs::path(dir_) / "T.msg").find("cannot be opened"), std::string::npos);

  const std::string good = kBindFile;
  // Each text differs from the good one in one place. substr(10) cuts the first line, "ZELBIND 1"
  // and its newline, and size() - 4 cuts "END" and its newline. "TEST/PKG" stays within the 8
  // characters allowed, so its length is not what is being tested.
  const std::string bad[] = {
      "",
      "ZELBIND 2\n" + good.substr(10),
      good.substr(0, good.size() - 4),                                        // no END
      good + "SECTION 9 DYNAMIC\n",                                           // after END
      std::string(good).replace(good.find("TESTPKG"), 7, "TEST/PKG"),         // name
      std::string(good).replace(good.find("0123456789ABCDEF"), 16, "0123"),   // token
      std::string(good).replace(good.find("SECTION 3"), 9, "SECTION 1"),      // twice
      std::string(good).replace(good.find("SYSKZR.SYSSERVERS"), 17, "X;DROP TABLE Y"),
      std::string(good).replace(good.find("NODE,"), 5, "NODE);--,"),
      std::string(good).replace(good.find("DYNAMIC_CURSOR"), 14, "STATIC"),
  };
  for (const std::string& text : bad) {
    int32_t sqlcode = 0;
    EXPECT_EQ(bind(text, &sqlcode), zel::kBindFileError) << text;
    EXPECT_EQ(sqlcode, zel::kBindFileError);
  }
  // One option in use is enough for a refusal. The loop left a faulty T.bnd behind, so the good
  // text is written again to make the option the only thing wrong.
  sqlopt options{};
  options.header.allocated = 1;
  options.header.used = 1;
  write_file(fs::path(dir_) / "T.bnd", good);
  EXPECT_EQ(sqlabndx((dir_ + "/T.bnd").c_str(), (dir_ + "/T.msg").c_str(), &options, &ca),
            zel::kInvalidRequest);
}

TEST_F(ZelLayer, BindCompilesCursorSectionsAgainstTheDatabase) {
  ASSERT_EQ(connect("TESTDB"), 0);
  const std::string good = kBindFile;
  struct Case {
    std::string text;
    int32_t sqlcode;
  } cases[] = {
      {std::string(good).replace(good.find("SYSSERVERS"), 10, "NOTABLE"), zel::kUndefinedName},
      {std::string(good).replace(good.find("REMARKS"), 7, "NOCOLUMN"), zel::kUndefinedColumn},
      {good, 0},
  };
  for (const Case& c : cases) {
    // Starts at 1, a value no case expects, so an sqlcode that was never handed out would show.
    int32_t sqlcode = 1;
    EXPECT_EQ(bind(c.text, &sqlcode), 0);
    EXPECT_EQ(sqlcode, c.sqlcode);
  }
  EXPECT_NE(read_file(fs::path(dir_) / "T.msg").find("Bind completed"), std::string::npos);
}

TEST_F(ZelLayer, BindWithoutConnectionReportsIt) {
  int32_t sqlcode = 0;
  // The file itself is usable, so the call returns 0 and only the sqlcode tells that there is no
  // connection.
  EXPECT_EQ(bind(kBindFile, &sqlcode), 0);
  EXPECT_EQ(sqlcode, zel::kNoConnection);
}

TEST_F(ZelLayer, BindNeverWritesThroughASymbolicLink) {
  ASSERT_EQ(connect("TESTDB"), 0);
  const fs::path target = fs::path(dir_) / "precious.txt";
  write_file(target, "keep me");
  // The link stands exactly where the messages would go. Following it would empty precious.txt,
  // which the last check rules out.
  fs::create_symlink(target, fs::path(dir_) / "T.msg");
  write_file(fs::path(dir_) / "T.bnd", kBindFile);
  sqlca ca{};
  EXPECT_EQ(sqlabndx((dir_ + "/T.bnd").c_str(), (dir_ + "/T.msg").c_str(), nullptr, &ca),
            zel::kMessageFileError);
  EXPECT_EQ(read_file(target), "keep me");
}

TEST_F(ZelLayer, StatementsNeedTheBoundPackageWithItsToken) {
  ASSERT_EQ(connect("TESTDB"), 0);
  EXPECT_EQ(run(SQLA_COMMIT, 0), zel::kPackageNotFound) << "nothing bound yet";
  int32_t sqlcode = 1;
  ASSERT_EQ(bind(kBindFile, &sqlcode), 0);
  EXPECT_EQ(run(SQLA_COMMIT, 0), 0);
  // Only the last character of the token differs, E for F, which gives a token mismatch and not a
  // missing package.
  EXPECT_EQ(run(SQLA_COMMIT, 0, {}, nullptr, nullptr, nullptr,
                "SQLAPGIDTESTER  TESTPKG 0123456789ABCDEE"),
            zel::kTokenMismatch);
  // OTHERPKG fills all 8 characters of its field, so no blank stands before the token.
  EXPECT_EQ(run(SQLA_COMMIT, 0, {}, nullptr, nullptr, nullptr,
                "SQLAPGIDTESTER  OTHERPKG0123456789ABCDEF"),
            zel::kPackageNotFound);
  EXPECT_EQ(run(SQLA_OPEN, 7), zel::kPackageNotFound) << "section not in the package";
  // The package goes with the connection: after reconnecting to the same database, the same
  // program ID finds nothing bound.
  run(SQLA_CONNECT, SQLA_CONNECT_RESET);
  ASSERT_EQ(connect("TESTDB"), 0);
  EXPECT_EQ(run(SQLA_COMMIT, 0), zel::kPackageNotFound) << "a package is bound per connection";
}

TEST_F(ZelLayer, ChangingStatementsMapEngineOutcomes) {
  connect_and_bind();
  // The cases share one unit of work and build on each other. MAP1 has to exist for the duplicate
  // key, and its successful deletion comes last; had the second half of the two-statement text
  // run, that row would be gone and the last case would give kNoRow.
  struct Case {
    const char* text;
    int32_t sqlcode;
  } cases[] = {
      {"DELETE FROM SYSKZR.SYSSERVERFUNCTIONS WHERE FUNCTION_MAPPING='NONE'", zel::kNoRow},
      {"UPDATE SYSKZR.SYSSERVERS SET NODE='X' WHERE SERVER='NONE'", zel::kNoRow},
      {"INSERT INTO SYSKZR.SYSSERVERFUNCTIONS(FUNCTION_MAPPING) VALUES('MAP1')", zel::kDuplicateKey},
      {"INSERT INTO SYSKZR.SYSSERVERFUNCTIONS(FUNCTION_MAPPING) VALUES(NULL)", zel::kNotNullViolation},
      {"DELETE FROM SYSKZR.NOTABLE", zel::kUndefinedName},
      {"DELETE FROM SYSKZR.SYSSERVERS WHERE NOCOLUMN=1", zel::kUndefinedColumn},
      {"DELETE FROM WHERE", zel::kSyntaxError},
      {"DELETE FROM SYSKZR.SYSSERVERS; DELETE FROM SYSKZR.SYSSERVERFUNCTIONS", zel::kSyntaxError},
      {"ATTACH DATABASE '/tmp/elsewhere.db' AS OTHER", zel::kSystemError},
      {"DELETE FROM SYSKZR.SYSSERVERFUNCTIONS WHERE FUNCTION_MAPPING='MAP1'", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(run(SQLA_EXECUTE_IMMEDIATE, 1, {}, nullptr, c.text), c.sqlcode) << c.text;
  EXPECT_FALSE(fs::exists("/tmp/elsewhere.db"));
  EXPECT_EQ(run(SQLA_EXECUTE_IMMEDIATE, 2, {}, nullptr, cases[0].text), zel::kInvalidRequest)
      << "a cursor section runs no immediate statement";
}

TEST_F(ZelLayer, CurrentTimestampIsUnderstoodOutsideLiterals) {
  connect_and_bind();
  // The same words appear twice: inside the quotes they must be stored as they are, outside they
  // must become a time even in lower case and with extra blanks.
  ASSERT_EQ(run(SQLA_EXECUTE_IMMEDIATE, 1, {}, nullptr,
                "INSERT INTO SYSKZR.SYSSERVERFUNCTIONS(FUNCTION_MAPPING, REMARKS, CREATE_TIME)"
                " VALUES('MAP2', 'current timestamp', current   timestamp)"),
            0);
  // Committed before the restart, because the dump reads what is stored in the database file.
  ASSERT_EQ(run(SQLA_COMMIT, 0), 0);
  zel::test::restart_layer();
  const std::string dump = zel::fixture::dump_database(dir_, "TESTDB");
  EXPECT_NE(dump.find("REMARKS='current timestamp'"), std::string::npos);
  // The search starts at MAP2 so that it cannot pick up the time of an earlier row. The 13 added
  // below is the length of CREATE_TIME=' with its quote.
  const auto at = dump.find("CREATE_TIME='", dump.find("MAP2"));
  ASSERT_NE(at, std::string::npos);
  const std::string stamp = dump.substr(at + 13, 26);
  // yyyy-mm-dd-hh.mm.ss.ffffff
  EXPECT_EQ(stamp.size(), 26u);
  EXPECT_EQ(stamp[4], '-');
  EXPECT_EQ(stamp[10], '-');
  EXPECT_EQ(stamp[13], '.');
  EXPECT_EQ(stamp[19], '.');
}

// Host variables of the static cursor of section 2: SERVER, NODE, REMARKS,
// COMMRATE, PACKED_DESC.
struct Row {
  char server[19];
  // Length word directly followed by the text, as SQL_TYP_VARCHAR expects. The size reported for
  // it covers data alone, 70 here, without the length word.
  struct {
    uint16_t length;
    char data[70];
  } node;
  struct {
    uint16_t length;
    char data[254];
  } remarks;
  int16_t remarks_ind;
  int32_t commrate;
  int16_t commrate_ind;
  struct {
    uint32_t length;
    char data[2048];
  } desc;

  // The entries follow the column order of section 2 and point into this Row, so it has to outlive
  // the list, and later changes to its fields are seen through a list made earlier. The parameters
  // let a test state less room than the buffers have. The same list serves as output of a fetch
  // and as input of an insert.
  std::vector<sqla_setd_list> vars(uint32_t server_room = 19, uint32_t desc_room = 2048,
                                   bool commrate_indicator = true) {
    return {{SQL_TYP_CSTR, server_room, server, nullptr},
            {SQL_TYP_VARCHAR, sizeof node.data, &node, nullptr},
            {SQL_TYP_NVARCHAR, sizeof remarks.data, &remarks, &remarks_ind},
            {static_cast<uint16_t>(commrate_indicator ? SQL_TYP_NINTEGER : SQL_TYP_INTEGER),
             4, &commrate, commrate_indicator ? &commrate_ind : nullptr},
            {SQL_TYP_BLOB, desc_room, &desc, nullptr}};
  }
};

TEST_F(ZelLayer, CursorFetchesRowsThenNoRow) {
  connect_and_bind();
  Row row{};
  const auto vars = row.vars();
  // The package is bound but the cursor is not open yet, so both FETCH and CLOSE are refused.
  EXPECT_EQ(run(SQLA_FETCH, 2, {}, &vars), zel::kCursorNotOpen);
  EXPECT_EQ(run(SQLA_CLOSE, 2), zel::kCursorNotOpen);
  ASSERT_EQ(run(SQLA_OPEN, 2), 0);
  EXPECT_EQ(run(SQLA_OPEN, 2), zel::kCursorAlreadyOpen);
  ASSERT_EQ(run(SQLA_FETCH, 2, {}, &vars), 0);
  EXPECT_STREQ(row.server, "S1");
  EXPECT_EQ(std::string(row.node.data, row.node.length), "NODE1");
  EXPECT_EQ(row.remarks_ind, 0);
  EXPECT_EQ(std::string(row.remarks.data, row.remarks.length), "first");
  EXPECT_EQ(row.commrate_ind, 0);
  EXPECT_EQ(row.commrate, 2);
  const auto desc = zel::fixture::make_descriptor({});
  ASSERT_EQ(row.desc.length, desc.size());
  EXPECT_EQ(std::memcmp(row.desc.data, desc.data(), desc.size()), 0);
  ASSERT_EQ(run(SQLA_FETCH, 2, {}, &vars), 0);
  EXPECT_STREQ(row.server, "S2");
  // S2 has NULL in these two columns, and a NULL is reported by an indicator of -1.
  EXPECT_EQ(row.remarks_ind, -1);
  EXPECT_EQ(row.commrate_ind, -1);
  EXPECT_EQ(run(SQLA_FETCH, 2, {}, &vars), zel::kNoRow);
  // Fetching past the end does not close the cursor: the second attempt gives kNoRow again, and
  // the CLOSE after it still succeeds.
  EXPECT_EQ(run(SQLA_FETCH, 2, {}, &vars), zel::kNoRow);
  EXPECT_EQ(run(SQLA_CLOSE, 2), 0);
  ASSERT_EQ(run(SQLA_OPEN, 2), 0);
  EXPECT_EQ(run(SQLA_COMMIT, 0), 0);
  EXPECT_EQ(run(SQLA_FETCH, 2, {}, &vars), zel::kCursorNotOpen) << "a commit closes cursors";
}

TEST_F(ZelLayer, FetchNeverTruncatesNorDropsANull) {
  connect_and_bind();
  // The second row, S2, is the one tested. Its name takes 3 bytes with the terminator, so 2 fail
  // and 3 fit; its descriptor fits in 104 bytes and not in 103. Its COMMRATE is NULL, which cannot
  // be told to a variable without indicator.
  struct Case {
    const char* what;
    uint32_t server_room;
    uint32_t desc_room;
    bool commrate_indicator;
    int32_t sqlcode;
  } cases[] = {
      {"server needs 3 bytes with its terminator", 2, 2048, true, zel::kValueDoesNotFit},
      {"descriptor longer than its variable", 19, 103, true, zel::kValueDoesNotFit},
      {"NULL commrate without indicator", 19, 2048, false, zel::kNullWithoutIndicator},
      {"everything fits exactly", 3, 104, true, 0},
  };
  for (const Case& c : cases) {
    Row row{};
    // The first fetch uses full-size buffers, so that only the second one meets the limits of the
    // case.
    const auto first = row.vars();
    const auto vars = row.vars(c.server_room, c.desc_room, c.commrate_indicator);
    ASSERT_EQ(run(SQLA_OPEN, 2), 0);
    ASSERT_EQ(run(SQLA_FETCH, 2, {}, &first), 0);
    // SERVER is the first column. If values were assigned one by one, a failure in a later column
    // would already have overwritten this marker.
    std::memset(row.server, 'x', sizeof row.server);
    EXPECT_EQ(run(SQLA_FETCH, 2, {}, &vars), c.sqlcode) << c.what;
    if (c.sqlcode != 0) {
      EXPECT_EQ(row.server[0], 'x') << "a failed fetch assigns nothing";
    }
    ASSERT_EQ(run(SQLA_CLOSE, 2), 0);
  }
}

TEST_F(ZelLayer, PreparedStatementsTakeHostVariablesAndWriteRowsBackExactly) {
  connect_and_bind();
  char server[19] = "S1";
  const std::vector<sqla_setd_list> name = {{SQL_TYP_CSTR, sizeof server, server, nullptr}};
  EXPECT_EQ(run(SQLA_EXECUTE, 3, name), zel::kNotPrepared);
  ASSERT_EQ(run(SQLA_PREPARE, 3, {}, nullptr, "DELETE FROM SYSKZR.SYSSERVERS WHERE SERVER = ?"), 0);
  // The statement has one parameter marker and no variable is given, so the count does not match.
  EXPECT_EQ(run(SQLA_EXECUTE, 3), zel::kVariableCountMismatch);
  EXPECT_EQ(run(SQLA_EXECUTE, 3, name), 0);
  // A prepared statement can be executed again without a new PREPARE; the row is gone by now,
  // hence kNoRow.
  EXPECT_EQ(run(SQLA_EXECUTE, 3, name), zel::kNoRow);

  // The row goes back with NULLs and bytes as given, a blob with a zero byte included.
  const std::vector<unsigned char> bytes = {1, 0, 2, 0xff};
  Row row{};
  std::strcpy(row.server, "S1");
  // Length 0 means an empty text, not NULL. REMARKS below becomes NULL through its indicator, and
  // the checks at the end tell the two apart.
  row.node.length = 0;
  row.remarks_ind = -1;
  row.commrate = 7;
  row.commrate_ind = 0;
  row.desc.length = 4;
  std::memcpy(row.desc.data, bytes.data(), 4);
  // Preparing section 3 again replaces the DELETE it held.
  ASSERT_EQ(run(SQLA_PREPARE, 3, {}, nullptr,
                "INSERT INTO SYSKZR.SYSSERVERS(SERVER, NODE, REMARKS, COMMRATE, PACKED_DESC,"
                " TYPE, VERSION, PROTOCOL) VALUES(?, ?, ?, ?, ?, 'T', '', '')"),
            0);
  auto vars = row.vars();
  EXPECT_EQ(run(SQLA_EXECUTE, 3, vars), 0);
  EXPECT_EQ(run(SQLA_EXECUTE, 3, vars), zel::kDuplicateKey);
  // One more than the 70 characters of room. The existing vars list sees the change, as it points
  // at row. S1 is in the table already, so this also shows that the length is reported ahead of
  // the duplicate key.
  row.node.length = 71;
  EXPECT_EQ(run(SQLA_EXECUTE, 3, vars), zel::kValueTooLong);
  ASSERT_EQ(run(SQLA_COMMIT, 0), 0);
  zel::test::restart_layer();
  const auto servers = zel::fixture::read_servers(dir_, "TESTDB");
  ASSERT_EQ(servers.size(), 2u);
  EXPECT_EQ(servers[0].server, "S1");
  EXPECT_EQ(servers[0].node, "");
  EXPECT_FALSE(servers[0].remarks.has_value());
  EXPECT_EQ(servers[0].commrate, 7);
  EXPECT_EQ(servers[0].packed_desc, bytes);
}

TEST_F(ZelLayer, OwnAreaIsDescribedAtPrepareAndFilledAtFetch) {
  connect_and_bind();
  // A byte buffer of the computed size, because the area is a header followed by as many entries
  // as there are columns.
  std::vector<unsigned char> storage(SQLDASIZE(1));
  auto* area = reinterpret_cast<sqlda*>(storage.data());
  // The room for entries has to be stated before the PREPARE that describes the columns into the
  // area.
  area->sqln = 1;
  const char* probe = "SELECT FUNCTION_MAPPING FROM SYSKZR.SYSSERVERFUNCTIONS WHERE FUNCTION_MAPPING = '%s'";
  char text[200];
  std::snprintf(text, sizeof text, probe, "MAP1");
  ASSERT_EQ(run(SQLA_PREPARE, 5, {}, nullptr, text, area), 0);
  EXPECT_EQ(area->sqld, 1);
  EXPECT_EQ(area->sqlvar[0].sqltype, SQL_TYP_VARCHAR) << "a key column is NOT NULL";
  EXPECT_EQ(area->sqlvar[0].sqllen, 18);
  struct {
    uint16_t length;
    char data[18];
  } value{};
  int16_t indicator = 5;
  // Set after the PREPARE, which has described the column, and before the FETCH, which writes
  // through both pointers.
  area->sqlvar[0].sqldata = reinterpret_cast<char*>(&value);
  area->sqlvar[0].sqlind = &indicator;
  ASSERT_EQ(run(SQLA_OPEN, 5), 0);
  EXPECT_EQ(run(SQLA_FETCH, 5, {}, nullptr, nullptr, area), 0);
  EXPECT_EQ(std::string(value.data, value.length), "MAP1");
  EXPECT_EQ(run(SQLA_CLOSE, 5), 0);

  // The cursor was closed above, so the section can take a new statement. No row matches this one,
  // which gives an ordinary kNoRow.
  std::snprintf(text, sizeof text, probe, "STALE");
  ASSERT_EQ(run(SQLA_PREPARE, 5, {}, nullptr, text, area), 0);
  ASSERT_EQ(run(SQLA_OPEN, 5), 0);
  EXPECT_EQ(run(SQLA_FETCH, 5, {}, nullptr, nullptr, area), zel::kNoRow);
  EXPECT_EQ(run(SQLA_CLOSE, 5), 0);
  EXPECT_EQ(run(SQLA_CLOSE, 5), zel::kCursorNotOpen);
}

TEST_F(ZelLayer, ReorganisationStaysInsideTheUnitOfWork) {
  sqlca ca{};
  // SetUp starts the manager but does not connect, so the call has nothing to work on.
  EXPECT_EQ(sqlureot_api("SYSKZR.SYSSERVERS", nullptr, nullptr, &ca), zel::kNoConnection);
  connect_and_bind();
  ASSERT_EQ(run(SQLA_EXECUTE_IMMEDIATE, 1, {}, nullptr, "DELETE FROM SYSKZR.SYSSERVERS WHERE SERVER='S1'"), 0);
  sqlureot_api("SYSKZR.SYSSERVERS", nullptr, nullptr, &ca);
  EXPECT_EQ(ca.sqlcode, 0);
  sqlureot_api("SYSKZR.NOTABLE", nullptr, nullptr, &ca);
  EXPECT_EQ(ca.sqlcode, zel::kUndefinedName);
  // A well-formed name in another schema counts as undefined, while the malformed name below is an
  // invalid request.
  sqlureot_api("OTHER.SYSSERVERS", nullptr, nullptr, &ca);
  EXPECT_EQ(ca.sqlcode, zel::kUndefinedName);
  sqlureot_api("SYSKZR.SYSSERVERS\"; DROP TABLE X", nullptr, nullptr, &ca);
  EXPECT_EQ(ca.sqlcode, zel::kInvalidRequest);
  // Undoes the DELETE made before the reorganisation. Had the reorganisation committed, S1 would
  // be lost for good and only one server would be left to count.
  ASSERT_EQ(run(SQLA_ROLLBACK, 0), 0);
  zel::test::restart_layer();
  EXPECT_EQ(zel::fixture::read_servers(dir_, "TESTDB").size(), 2u) << "the reorganisation committed nothing";
}

TEST_F(ZelLayer, ALockHeldElsewhereGivesTheLockCode) {
  connect_and_bind();
  sqlite3* other = nullptr;
  // A second connection that goes past the layer straight to the file. Its exclusive transaction
  // keeps the layer's DELETE from getting a lock.
  ASSERT_EQ(sqlite3_open((dir_ + "/TESTDB.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(run(SQLA_EXECUTE_IMMEDIATE, 1, {}, nullptr, "DELETE FROM SYSKZR.SYSSERVERS"),
            zel::kDeadlockOrTimeout);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

TEST(ZelSystem, NameComparisonAndDigitConversion) {
  EXPECT_EQ(sqlomcpi("ZEL/KOR", "ZEL/KOR", 7), 0);
  EXPECT_NE(sqlomcpi("ZEL/KOR", "zel/kor", 7), 0);
  // Only the first 7 characters are compared, so the differing eighth does not count.
  EXPECT_EQ(sqlomcpi("ZEL/KORX", "ZEL/KORY", 7), 0);
  // 2147483647 is the largest 32-bit value, and one more is refused. "0010" gives 10, so a leading
  // zero does not mean octal. "12.5" converts because only its first 2 characters are read; signs
  // and blanks are no digits.
  struct Case {
    const char* digits;
    int32_t length;
    bool converts;
    int32_t value;
  } cases[] = {
      {"4", 1, true, 4},          {"0010", 4, true, 10},      {"2147483647", 10, true, 2147483647},
      {"2147483648", 10, false, 0}, {"", 0, false, 0},        {"4a", 2, false, 0},
      {"-1", 2, false, 0},        {" 1", 2, false, 0},        {"12.5", 2, true, 12},
  };
  for (const Case& c : cases) {
    int32_t value = -99;
    EXPECT_EQ(sqlrxa2l(c.digits, c.length, &value) == 0, c.converts) << c.digits;
    if (c.converts) {
      EXPECT_EQ(value, c.value) << c.digits;
    }
  }
}

TEST(ZelSystem, MemoryBlocksComeZeroed) {
  void* block = nullptr;
  ASSERT_EQ(sqlogmblk(0, 64, 0, &block), 0);
  ASSERT_NE(block, nullptr);
  const std::vector<unsigned char> zeros(64, 0);
  EXPECT_EQ(std::memcmp(block, zeros.data(), 64), 0);
  EXPECT_EQ(sqlofmblk(block), 0);
  // A block of size 0 is refused, not answered with an empty one.
  EXPECT_NE(sqlogmblk(0, 0, 0, &block), 0);
}

TEST(ZelTestSupport, FaultsHitTheChosenOccurrenceOnly) {
  zel::test::reset();
  // The last number picks the occurrence: the second start fails with -1092, the first and third
  // run normally.
  zel::test::inject({zel::FaultPoint::kStart, -1092, 2});
  // A folder that exists, so the starts without a fault succeed.
  setenv("ZEL_DB_DIR", "/", 1);
  EXPECT_EQ(sqlestar_api(), 0);
  EXPECT_EQ(sqlestar_api(), -1092);
  EXPECT_EQ(sqlestar_api(), 0);
  // The count includes the call that was made to fail.
  EXPECT_EQ(zel::test::count(zel::FaultPoint::kStart), 3);
  zel::test::reset();
}

}  // namespace
