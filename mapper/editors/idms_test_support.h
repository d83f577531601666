#pragma once
// What the IDMS editor tests share: a repository file holding an IDMS Data
// Catalog opened through the frame, its Tables and Columns lists opened from
// the menus, and a schema view the tests fill.
#include <QComboBox>

#include <memory>
#include <string>
#include <vector>

#include "mapper/shell/schema_reference.h"
#include "mapper/shell/shell_test_support.h"
#include "mapper/writers/test_repository.h"
#include "platform/grid/grid_model.h"

class ListWindowBase;
class MainFrame;

namespace idmstest {

// The catalog "Network" (IDMS, DBaseID 1) and its rows:
// - owners SMITH (1) and ADAMS (2);
// - table DEPT (TableNo 11, list row 1): owner ID 9 (not an owner), schema
//   EMPSCHM, subschema EMPSS01, version 1.5, record DEPARTMENT, RefOnly Y,
//   and a path of three steps: Sets 50 DEPT-EMPLOYEE to EMPLOYEE, 51
//   EMP-COVERAGE to COVERAGE (alias COV), 52 COVERAGE-CLAIMS to CLAIMS;
// - table EMPLOYEE (TableNo 10, list row 2): owner SMITH, schema EMPSCHM,
//   subschema EMPSS01, version 100, record EMPLOYEE, alias EMP, remarks
//   "Staff", RefOnly N, every other Tables column filled, no path;
// - columns of DEPT: 100 DEPT_ID (record DEPARTMENT), 101 EMP_NAME
//   (EMPLOYEE), 102 OFFICE_CODE (OFFICE, no longer on the path).
// Counters: Owner 2, Tables 11, Sets 52, Columns 102.
void WriteIdmsRepository(const std::string& path);

// A schema view whose grids the test fills. Registered and flagged as the
// loaded schema for its lifetime.
class FakeSchema : public SchemaReference {
 public:
  FakeSchema();
  ~FakeSchema() override;
  std::string SchemaName() const override { return schema; }
  std::string SubschemaName() const override { return subschema; }
  std::string SchemaVersion() const override { return version; }
  const grid::GridModel& RecordsGrid() const override { return records; }
  const grid::GridModel& SetsGrid() const override { return sets; }

  void AddRecord(const std::string& name, bool hidden = false);
  void AddSet(const std::string& set, const std::string& owner, const std::string& member, bool linked,
              bool hidden = false);

  std::string schema = "EMPSCHM";
  std::string subschema = "EMPSS01";
  std::string version = "100";
  grid::GridModel records{0, 2};
  grid::GridModel sets{0, 5};
};

// The employee schema of the tests: records DEPARTMENT, EMPLOYEE, JOB
// (hidden), COVERAGE, EMP-REC, OFFICE; sets DEPT-EMPLOYEE (DEPARTMENT to
// EMPLOYEE), EMP-COVERAGE (EMPLOYEE to COVERAGE), COVERAGE-CLAIMS (COVERAGE
// to HOSPITAL-CLAIM and to DENTAL-CLAIM), OFFICE-EMPLOYEE (OFFICE to
// EMPLOYEE, linked), JOB-EMPLOYEE (hidden; JOB to EMPLOYEE, linked),
// EMP-EMPOSITION (EMPLOYEE to EMPOSITION), EMP-BONUS (EMPLOYEE to bonus-rec),
// EMP-COVERAGE2 (EMPLOYEE to COVERAGE).
void FillEmployeeSchema(FakeSchema& schema);

// The frame with the IDMS repository open and its Tables list shown.
class IdmsFrame {
 public:
  IdmsFrame();
  MainFrame& frame() { return f_.frame(); }
  dlg::ScriptedDialogs& dialogs() { return f_.dialogs(); }
  ListWindowBase* tables() const { return tables_; }
  grid::GridModel& tablesGrid();
  // Opens the Columns list of a Tables row; it becomes the active list.
  ListWindowBase* ListColumns(int tablesRow);
  // Makes a list the active one, as a click on it does.
  void Activate(ListWindowBase* window);
  int repository() const { return 1; }
  // The file's rows, read past the program.
  std::vector<std::string> Rows(const std::string& sql);
  std::string path() const { return path_; }
  // From now on the repository's statements are recorded (and may be refused).
  writers::testing::RecordingDatabase& Record();

 private:
  shelltest::FrameFixture f_;
  std::string path_;
  ListWindowBase* tables_ = nullptr;
  writers::testing::RecordingDatabase* recording_ = nullptr;
};

// The entries of a combo box.
std::vector<std::string> Entries(const QComboBox* combo);

}  // namespace idmstest
