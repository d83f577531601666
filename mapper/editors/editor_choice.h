#pragma once
// Which editor, with which caption, a list row opens: by the kind of the list
// window and the catalog type behind it. Catalog types are compared as exact,
// case-sensitive texts. Plain C++: the commands in row_commands.h act on it.
#include <string>

namespace editors {

enum class EditorId {
  None,         // nothing opens (a type without an editor, FOCUS on create)
  Unsupported,  // FOCUS table or column opened for update: message E0021
  DataCatalog,  // frmDataCatalogDetail
  Owner,        // frmOwnerDetail
  TableIDMS,    // frmTableIDMS
  TableHSK,     // frmTableHSK (HSK, RB/K NEP, S2K)
  TableKSRF,    // frmTableKSRF (KSRF, SEQUENTIAL, RMS and the NEP forms)
  TableM204,    // frmTableM204
  Index,        // frmIndex
  ColumnIDMS,   // frmColumnIDMS
  ColumnHSK,    // frmColumnHSK
  ColumnKSRF,   // frmColumnKSRF
  ColumnM204,   // frmColumnM204
  ColumnS2K,    // frmColumnS2K
  RecordArray,  // frmOccurs
};

struct EditorChoice {
  EditorId editor = EditorId::None;
  int captionId = 0;         // string-table number of the dialog's caption
  int dbdLabelId = 0;        // frmTableHSK: caption of lblDBDBDName (0: left alone)
  bool recordComboFirst = false;  // frmTableIDMS: cboRecord first in the tab order
  bool operator==(const EditorChoice&) const = default;
};

// The Create command. schemaLoaded: an IDMS schema window is loaded (full
// edition only).
EditorChoice ChooseCreateEditor(int listKind, const std::string& catalogType, bool schemaLoaded);

// A double click on a row (record-array marker rows aside: the command looks
// at the row itself).
EditorChoice ChooseUpdateEditor(int listKind, const std::string& catalogType);

// frmOccurs for Create Record Array and for a marker row.
EditorChoice RecordArrayChoice(bool create);

// The texts of the E0021 message.
inline constexpr char kUnsupportedText[] = "(E0021) Focus not supported";
inline constexpr char kUnsupportedTitle[] = "Unsupported Database";

}  // namespace editors
