/*
 * Holds one engine transaction for the lifetime of an object: the constructor begins it, Commit
 * ends it, and the destructor rolls back whatever was not committed.
 */
#include "mapper/writers/repository_transaction.h"

#include "mapper/writers/statement_runner.h"

namespace writers {

RepositoryTransaction::RepositoryTransaction(int repository, db::DbError* error) {
  db::DbError local;
  db::Database* database = writers::detail::DatabaseOf(repository, error ? *error : local);
  if (database == nullptr) return;
  // Taken before BeginTrans, so that Rollback stops at the caller's own level: 0 without an outer
  // transaction, 1 inside one.
  depthOutside_ = database->TransactionDepth();
  if (database->BeginTrans(error)) database_ = database;
}

RepositoryTransaction::~RepositoryTransaction() { Rollback(); }

bool RepositoryTransaction::Commit(db::DbError* error) {
  if (database_ == nullptr || done_) return false;
  if (database_->CommitTrans(error)) {
    done_ = true;
    return true;
  }
  Rollback();
  return false;
}

void RepositoryTransaction::Rollback() {
  if (database_ == nullptr || done_) return;
  done_ = true;
  // The engine may have ended the transaction itself on a failure.
  while (database_->TransactionDepth() > depthOutside_) {
    if (!database_->Rollback(nullptr)) break;
  }
}

}  // namespace writers
