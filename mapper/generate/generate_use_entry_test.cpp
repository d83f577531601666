// The frame's entry point in the edition built: the catalog row, the edition's
// save dialog, the script read from the repository file.
#include "mapper/generate/generate_use_entry.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "mapper/generate/repo_fixture.h"
#include "mapper/generate/test_grids.h"
#include "platform/dbengine/test_support.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/remotefile/remote_file.h"

namespace {

// Runs the whole path with a real repository file and scripted dialogs, then checks the bytes
// written, the dialog shown and the grids asked for.
TEST(GenerateUseEntry, ScriptOfTheCatalogRowThroughTheEditionsSaveDialog) {
  remotefile::SetLibraryFolder(std::getenv("QMR_PROGRAM_DIR"));
  db::testing::TempDir dir;
  const std::string repo = dir.File("repo.mdb");
  const std::string script = dir.File("catalog.use");
  std::string why;
  // Table 3 carries DBaseID 2, the id in column 3 of the second catalog row below, and OwnerID 4,
  // which the owner lookup turns into INV.
  ASSERT_TRUE(MakeUseRepository(repo,
                                "INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, LeafSegment, "
                                "DBDBDName, RefOnly) VALUES (3, 2, 'PARTS', 4, 'PSEG', 'PDBD', 'N');"
                                "INSERT INTO Columns (\"Key\", TableNo_29, SeqNo, ColumnName, SegName) "
                                "VALUES (31, 3, 1, 'PART_NO', 'PSEG');",
                                &why))
      << why;
  db::DbError error;
  auto database = db::OpenDatabase(repo, &error);
  ASSERT_TRUE(database) << error.message;

  // The first row has another name and id, so reading the wrong row would not find PARTS.
  auto catalogs = MakeGrid({{{1, "OTHER"}, {2, "HSK"}, {3, "1"}},
                            {{1, "STOCK"}, {2, "HSK"}, {3, "2"}, {4, "Stock catalog"}}});
  // Puts the current cell at a known place, so the checks at the end can tell whether the run
  // moved it.
  catalogs->SetRow(2);
  catalogs->SetCol(4);

  dlg::ScriptedDialogs dialogs;
  dlg::ScopedDialogService installed(dialogs);
  dialogs.ChooseFile(script).AnswerBox(dlg::Answer::No);
  std::vector<int> askedKinds;
  // Returning null for each kind means no open window offers its rows, so the script's content has
  // to come from the repository file. The kinds are recorded in the order they are asked for.
  ASSERT_TRUE(GenerateUseForCatalogRow(
      *catalogs, 2, *database, [](long long id) { return id == 4 ? std::string("INV") : std::string(); },
      [&](int kind, long long) -> const grid::GridModel* {
        askedKinds.push_back(kind);
        return nullptr;
      },
      UseCommandHooks{}));

  EXPECT_EQ(db::testing::ReadBytes(script),
            Lines({"/* Stock catalog */", "DROP TABLE INV.PARTS", "USE TABLE INV.PARTS DBTYPE HSK", " PDBD PSEG",
                   "(", "  PART_NO SOURCE DEFINITION ENTRY PSEG", ")"}));
  ASSERT_EQ(dialogs.fileDialogs().size(), 1u);
  EXPECT_EQ(dialogs.fileDialogs()[0].request.title, "Generate USE Statements");
  // Three grids are asked for, each once and in this order.
  EXPECT_EQ(askedKinds, (std::vector<int>{2, 3, 5}));
  // The catalog grid's current cell stays where it was.
  EXPECT_EQ(catalogs->Row(), 2);
  EXPECT_EQ(catalogs->Col(), 4);
  EXPECT_TRUE(dialogs.errors().empty());
  // The folder outlives this test, so it is set back for tests that run later in the same process.
  remotefile::SetLibraryFolder("");
}

}  // namespace
