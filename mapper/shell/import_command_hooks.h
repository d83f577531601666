#pragma once
// The frame's import commands: Import External File (and tool-bar button 3),
// Load HSK DBD for Reference and, in the full edition, Load IDMS Schema for
// Reference. They live in the import library, built on
// the shell, so the program installs them here at start-up (mapper/app);
// until a command is installed it does nothing.
#include <functional>

struct ImportCommandHooks {
  std::function<void()> importFile;  // mnuImport
  std::function<void()> loadDbd;     // mnuDBD
  std::function<void()> loadSchema;  // mnuSchema
};

// Installs the hooks (a default-constructed set: none).
void SetImportCommandHooks(ImportCommandHooks hooks);

// The commands as the frame calls them.
void glbl_ImportExternalFile();
void glbl_LoadDbdForReference();
void glbl_LoadSchemaForReference();
