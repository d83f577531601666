#pragma once
// Brings a repository of either form to the current form. Runs inside the
// acceptance check, in its transaction, which is rolled back when a step fails;
// each step tests the file before it changes anything, so a current file
// passes through unchanged.
#include "platform/dbengine/db_engine.h"

namespace repo {

// formCount: kSixTableFormCount or kEightTableFormCount. 0, or the number of
// the database error that stopped a step.
int UpgradeRepository(db::Database& database, int formCount);

}  // namespace repo
