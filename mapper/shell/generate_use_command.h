#pragma once
// File, Generate USE Statements (and tool-bar button 4): the script of the Data
// Catalog in the current row of the active Data Catalogs window. Does nothing
// unless that window is active and its grid has a current row.
void mnuGenerateUSE_Click();
