/*
 * Holds the registered schema view without owning it; readers get it only while the window flag is
 * set.
 */
#include "mapper/shell/schema_reference.h"

#include "mapper/edition.h"
#include "mapper/shell/shell_globals.h"

namespace {
SchemaReference* g_SchemaView = nullptr;
}

void glbl_RegisterSchemaReference(SchemaReference* view) { g_SchemaView = view; }

SchemaReference* glbl_LoadedSchemaReference() {
  if (!edition::kFull || !g_SchemaWindowOpen) return nullptr;
  return g_SchemaView;
}
