#pragma once
// The entry point of File, Generate USE Statements for the frame window: the
// script of the Data Catalog in a row of a Data Catalogs grid, read from its
// repository, through the save dialog of the edition.
#include "mapper/generate/db_use_source.h"
#include "mapper/generate/use_command.h"
#include "platform/grid/grid_model.h"

// Called by mnuGenerateUSE_Click (and tool-bar button 4) once it has checked
// that the active list window is a Data Catalogs window whose grid has a
// current row. Open Tables, Columns and Indexes windows of the catalog are
// read through openGrid and left as they are; no window's current cell moves.
// True when the script was written.
bool GenerateUseForCatalogRow(const grid::GridModel& catalogs, int row, db::Database& database,
                              lists::OwnerLookup owners, OpenListGrid openGrid, const UseCommandHooks& hooks);
