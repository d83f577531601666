/*
 * Checks the choice of editor against one table of expected results for create and update, then
 * the two special cases, the loaded IDMS schema and the record array, on their own. Caption and
 * label numbers are resolved through the string table, so the tests compare the words a user reads
 * and catch a number that points to the wrong text.
 */
#include "mapper/editors/editor_choice.h"

#include <gtest/gtest.h>

#include "mapper/menustate/menu_state.h"
#include "mapper/resources/string_table.h"

namespace {

using editors::EditorId;

// One call and its expected result. The create flag selects the function, and a row that leaves
// out dbdLabel expects the label to be left alone.
struct Case {
  bool create;
  int kind;
  const char* type;
  EditorId editor;
  const char* caption;  // "" when nothing opens
  const char* dbdLabel = "";
};

// Short names that keep the rows below on one line each.
constexpr int T = kKindTables, C = kKindColumns, I = kKindIndexes;

const Case kCases[] = {
    // Create.
    {true, kKindDataCatalogs, "", EditorId::DataCatalog, "Create Data Catalog"},
    {true, kKindDataCatalogs, "IDMS", EditorId::DataCatalog, "Create Data Catalog"},
    {true, kKindOwners, "???", EditorId::Owner, "Create Owner"},
    {true, T, "IDMS", EditorId::TableIDMS, "Create IDMS Table"},
    {true, T, "HSK", EditorId::TableHSK, "Create HSK Table", "DBD Name:"},
    {true, T, "RB/K NEP", EditorId::TableHSK, "NEP", "DBD Name:"},
    {true, T, "M204", EditorId::TableM204, "Create Model 204 Table"},
    {true, T, "S2K", EditorId::TableHSK, "Create System 2000 Table", "DB Name:"},
    {true, T, "KSRF", EditorId::TableKSRF, "Create KSRF Table"},
    {true, T, "KSRF NEP", EditorId::TableKSRF, "NEP"},
    {true, T, "SEQUENTIAL", EditorId::TableKSRF, "Create SEQUENTIAL Table"},
    {true, T, "SEQUENTIAL NEP", EditorId::TableKSRF, "NEP"},
    {true, T, "RMS", EditorId::TableKSRF, "Create RMS Table"},
    {true, T, "FOCUS", EditorId::None, ""},
    {true, T, "hsk", EditorId::None, ""},  // exact, case-sensitive texts
    {true, T, "HSK ", EditorId::None, ""},
    {true, I, "HSK", EditorId::Index, "Create HSK Index"},
    {true, I, "KSRF", EditorId::Index, "Create KSRF Index"},
    {true, I, "IDMS", EditorId::None, ""},
    {true, C, "IDMS", EditorId::ColumnIDMS, "Create IDMS Column"},
    {true, C, "HSK", EditorId::ColumnHSK, "Create HSK Column"},
    {true, C, "RB/K NEP", EditorId::ColumnHSK, "NEP"},
    {true, C, "M204", EditorId::ColumnM204, "Create Model 204 Column"},
    {true, C, "S2K", EditorId::ColumnS2K, "Create System 2000 Column"},
    {true, C, "KSRF", EditorId::ColumnKSRF, "Create KSRF Column"},
    {true, C, "KSRF NEP", EditorId::ColumnKSRF, "NEP"},
    {true, C, "SEQUENTIAL", EditorId::ColumnKSRF, "Create SEQUENTIAL Column"},
    {true, C, "SEQUENTIAL NEP", EditorId::ColumnKSRF, "NEP"},
    {true, C, "RMS", EditorId::ColumnKSRF, "Create RMS Column"},
    {true, C, "FOCUS", EditorId::None, ""},
    {true, kKindNone, "HSK", EditorId::None, ""},
    // Update.
    {false, kKindDataCatalogs, "", EditorId::DataCatalog, "Update Data Catalog"},
    {false, kKindOwners, "???", EditorId::Owner, "Update Owner"},
    {false, T, "FOCUS", EditorId::Unsupported, ""},
    {false, T, "HSK", EditorId::TableHSK, "Update HSK Table", "DBD Name:"},
    {false, T, "RB/K NEP", EditorId::TableHSK, "NEP", "DBD Name:"},
    {false, T, "S2K", EditorId::TableHSK, "Update System 2000 Table", "DB Name:"},
    {false, T, "IDMS", EditorId::TableIDMS, "Update IDMS Table"},
    {false, T, "M204", EditorId::TableM204, "Update Model 204 Table"},
    {false, T, "SEQUENTIAL", EditorId::TableKSRF, "Update SEQUENTIAL Table"},
    {false, T, "SEQUENTIAL NEP", EditorId::TableKSRF, "NEP"},
    {false, T, "KSRF", EditorId::TableKSRF, "Update KSRF Table"},
    {false, T, "KSRF NEP", EditorId::TableKSRF, "NEP"},
    {false, T, "RMS", EditorId::TableKSRF, "Update RMS Table"},
    {false, T, "", EditorId::None, ""},
    {false, C, "FOCUS", EditorId::Unsupported, ""},
    {false, C, "HSK", EditorId::ColumnHSK, "Update HSK Column"},
    {false, C, "RB/K NEP", EditorId::ColumnHSK, "NEP"},
    {false, C, "S2K", EditorId::ColumnS2K, "Update System 2000 Column"},
    {false, C, "IDMS", EditorId::ColumnIDMS, "Update IDMS Column"},
    {false, C, "M204", EditorId::ColumnM204, "Update M204 Column"},
    {false, C, "SEQUENTIAL", EditorId::ColumnKSRF, "Update SEQUENTIAL Column"},
    {false, C, "KSRF", EditorId::ColumnKSRF, "Update KSRF Column"},
    {false, C, "SEQUENTIAL NEP", EditorId::ColumnKSRF, "NEP"},
    {false, C, "KSRF NEP", EditorId::ColumnKSRF, "NEP"},
    {false, C, "RMS", EditorId::ColumnKSRF, "Update RMS Column"},
    {false, I, "HSK", EditorId::Index, "Update HSK Index"},
    {false, I, "KSRF", EditorId::Index, "Update KSRF Index"},
    {false, I, "RMS", EditorId::None, ""},
};

TEST(EditorChoiceTest, ListKindAndCatalogTypeGiveTheEditorAndCaption) {
  for (const Case& c : kCases) {
    // Create rows run without a loaded schema; the effect of a loaded one has its own test below.
    const auto choice = c.create ? editors::ChooseCreateEditor(c.kind, c.type, false)
                                 : editors::ChooseUpdateEditor(c.kind, c.type);
    // Names the failing row, as the loop would otherwise report the same source line for each of
    // them.
    const std::string what = std::string(c.create ? "create " : "update ") + std::to_string(c.kind) + " " + c.type;
    EXPECT_EQ(choice.editor, c.editor) << what;
    // Number 0 means no caption, so it is turned into an empty text here instead of being looked
    // up in the string table.
    EXPECT_EQ(choice.captionId == 0 ? "" : res::LoadResString(choice.captionId), c.caption) << what;
    // The same rule holds for the label: HSK tables give "DBD Name:", S2K tables "DB Name:", and
    // rows without a label expect 0.
    EXPECT_EQ(choice.dbdLabelId == 0 ? "" : res::LoadResString(choice.dbdLabelId), c.dbdLabel) << what;
    // This holds for IDMS tables too, because the create call above passes false for the schema.
    EXPECT_FALSE(choice.recordComboFirst) << what;
  }
}

// All three calls report a loaded schema, so only the kind and the type vary. The flag needs both
// a table list and IDMS: an HSK table fails on the type, an IDMS column on the kind.
TEST(EditorChoiceTest, ALoadedSchemaPutsTheRecordComboFirstForANewIDMSTableOnly) {
  EXPECT_TRUE(editors::ChooseCreateEditor(kKindTables, "IDMS", true).recordComboFirst);
  EXPECT_FALSE(editors::ChooseCreateEditor(kKindTables, "HSK", true).recordComboFirst);
  EXPECT_FALSE(editors::ChooseCreateEditor(kKindColumns, "IDMS", true).recordComboFirst);
}

// Create and update share one editor here, so the caption is what tells them apart for the user.
TEST(EditorChoiceTest, RecordArrayCaptions) {
  EXPECT_EQ(res::LoadResString(editors::RecordArrayChoice(true).captionId), "Create a Record Array");
  EXPECT_EQ(res::LoadResString(editors::RecordArrayChoice(false).captionId), "Update a Record Array");
}

}  // namespace
