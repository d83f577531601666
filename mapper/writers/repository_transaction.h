#pragma once
// One transaction on an open repository around a save of several rows: what
// the save wrote stays only when it commits; a save that fails part-way, or
// leaves without committing, is rolled back whole. Inside a transaction the
// caller already holds, it is a savepoint of that one.
#include "platform/dbengine/db_engine.h"

namespace writers {

class RepositoryTransaction {
 public:
  // Begins it; when the repository is not open or the engine refuses, it is
  // not started and error tells why.
  RepositoryTransaction(int repository, db::DbError* error);
  ~RepositoryTransaction();
  RepositoryTransaction(const RepositoryTransaction&) = delete;
  RepositoryTransaction& operator=(const RepositoryTransaction&) = delete;

  bool started() const { return database_ != nullptr; }
  db::Database* database() const { return database_; }
  // Makes the writes lasting; false (error set, everything rolled back) when
  // the engine refuses.
  bool Commit(db::DbError* error);
  // Takes back everything written since it began, savepoints opened inside it
  // included; nothing once it has ended.
  void Rollback();

 private:
  db::Database* database_ = nullptr;
  int depthOutside_ = 0;
  bool done_ = false;
};

}  // namespace writers
