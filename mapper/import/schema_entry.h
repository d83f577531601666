#pragma once
// The IDMS schema and subschema loaders (full edition): File, Load IDMS
// Schema for Reference and Import External File hand a report over here. No
// dialog is shown before either; each brackets its own busy cursor and shows
// its messages with the default pointer. Both throw cobparser::LoadError when
// the copybook parser library cannot be loaded.
#include <string>

// Loads a schema report into a new schema window and registers it as the
// loaded reference in place of the one before (and its subschema), ending
// with the status text "Schema load complete". 0: loaded, or this very path
// (same text) is the loaded schema already; 1: refused (E0006) or not
// readable (E0002), no new window left, the reference before stays.
int lcl_LoadSchemaFile(const std::string& path);

// Applies a subschema report to the loaded schema, ending with the status
// text "Subschema load complete". 0: applied; 1: no schema loaded (E0007),
// another schema (E0008) or version (E0009) or a read failure (E0002), the
// window as it was; or a report that is no subschema (E0010), the window
// with no subschema.
int lcl_LoadSubschemaFile(const std::string& path);

// The questions both commands ask around the loaders: I0003 after a schema
// (true for Yes), and I0004 after a subschema.
bool AskLoadSubschema(const std::string& path);
void ShowSubschemaLoaded(const std::string& path);
