#pragma once
// Row keys: each keyed table's counter in KeyValues is raised by one and read
// back; the key is the counter's new value as decimal text.
#include <string>

#include "platform/dbengine/db_engine.h"

inline constexpr int kUseOwnTransaction = -1;   // glbl_NextKey brackets its statements
inline constexpr int kUseCallerTransaction = 0;  // they run inside the caller's transaction

// The next key of tableName (one of the seven keyed table names) in
// repository number `repository`. useTransaction -1: the two statements run in
// a transaction of their own (a savepoint when the caller has one open); any
// failure rolls it back and is passed on. 0: they run in the caller's
// transaction, which the caller rolls back on failure. On failure "" is
// returned and error is set; no key is handed out. The counter read back must
// be a whole number (a crafted file cannot hand out a key that is SQL text).
std::string glbl_NextKey(int repository, const std::string& tableName, int useTransaction, db::DbError* error);

namespace repo {
// The same on a database object.
std::string NextKey(db::Database& database, const std::string& tableName, int useTransaction, db::DbError* error);
}  // namespace repo
