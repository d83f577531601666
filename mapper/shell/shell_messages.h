#pragma once
// Messages the shell's commands share.
#include "platform/dbengine/db_engine.h"

// The repository refused a statement: the engine's message, titled
// "Database Error", with an OK button.
void ShowDatabaseError(const db::DbError& error);

// W0013: a table holds as many columns as it may (glbl_GetMaxColumnCount).
void glbl_ShowColumnLimit();
