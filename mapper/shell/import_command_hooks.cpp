/*
 * Keeps one set of hooks in a function-local static, built on first use; each command tests its
 * own entry, so a partly filled set works.
 */
#include "mapper/shell/import_command_hooks.h"

namespace {
ImportCommandHooks& Hooks() {
  static ImportCommandHooks hooks;
  return hooks;
}
}  // namespace

void SetImportCommandHooks(ImportCommandHooks hooks) { Hooks() = std::move(hooks); }

void glbl_ImportExternalFile() {
  if (Hooks().importFile) Hooks().importFile();
}

void glbl_LoadDbdForReference() {
  if (Hooks().loadDbd) Hooks().loadDbd();
}

void glbl_LoadSchemaForReference() {
  if (Hooks().loadSchema) Hooks().loadSchema();
}
