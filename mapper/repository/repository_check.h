#pragma once
// The acceptance check of an opened file, followed by the upgrade to the
// current form.
#include "platform/dbengine/db_engine.h"

// Result of the check of a file that is a repository in the 6-table form
// (six tables and five counter rows) or the 8-table form (eight and seven).
inline constexpr int kSixTableFormCount = 11;
inline constexpr int kEightTableFormCount = 15;

// 0 when the opened file is a repository and has been brought to the current
// form; 3343 when it is not a repository; otherwise the number of the database
// error that stopped the check or the upgrade. The check changes nothing; the
// upgrade runs in one transaction, so a failed upgrade leaves the file as it was.
int glbl_CheckRepository(db::Database& database);

namespace repo {

// The form count of a file (the check's steps 1 to 4): kSixTableFormCount,
// kEightTableFormCount, another count for files that are no repository, or a
// negative error number when a database error stopped the count.
int CountRepositoryForm(db::Database& database);

}  // namespace repo
