#pragma once
// The catalog-type parts of a USE TABLE statement: the header, which names the
// table and tells where its data comes from, and the clause of each column.
// Each procedure reads one row of the grids it is given (list layouts of the
// Tables, Columns and Sets grids) and appends to text; no grid cursor moves.
#include <string>
#include <string_view>

#include "platform/grid/grid_model.h"

// The five families of procedures, chosen by the exact catalog type text.
enum class UseFamily { None, Idms, Hsk, M204, S2k, File };
UseFamily UseFamilyOf(std::string_view catalogType);

// One row of a grid, read by column number.
struct GridRow {
  const grid::GridModel& grid;
  int row;
  const std::string& operator()(int col) const { return grid.cell(row, col); }
};

void glbl_AppendUseTableIdms(const GridRow& table, const grid::GridModel& sets, std::string& text);
void glbl_AppendUseTableHsk(const GridRow& table, std::string& text);
void glbl_AppendUseTableM204(const GridRow& table, std::string& text);
void glbl_AppendUseTableS2k(const GridRow& table, std::string& text);
void glbl_AppendUseTableFile(std::string_view catalogType, const GridRow& table, std::string& text);

void glbl_AppendUseColumnIdms(const GridRow& column, std::string& text);
void glbl_AppendUseColumnHsk(const GridRow& column, std::string& text);
void glbl_AppendUseColumnM204(const GridRow& column, std::string& text);
void glbl_AppendUseColumnS2k(const GridRow& column, std::string& text);
void glbl_AppendUseColumnFile(std::string_view catalogType, const GridRow& column, std::string& text);

// The header of the catalog type; sets is read for IDMS only. Nothing for a
// type outside the ten.
void AppendUseTableHeader(std::string_view catalogType, const GridRow& table,
                          const grid::GridModel* sets, std::string& text);
// The column clause of the catalog type; nothing for a type outside the ten.
void AppendUseColumnClause(std::string_view catalogType, UseFamily family, const GridRow& column,
                           std::string& text);
