#pragma once
// Import External File's end on a loaded IDMS schema (full edition): the
// records to import are picked in frmIDMSRecSelect, and their COBOL text goes
// to the copybook import dialog.
void lcl_ImportSchemaRecords();
