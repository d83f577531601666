#pragma once
// The generator's rows read from a repository database: each list is queried
// with the list window's own query and filled into a never-shown twin by the
// list fillers, unless a window of that list is open, whose grid is lent
// instead (so the script shows the rows as the user sees them).
#include <functional>
#include <string>

#include "mapper/generate/use_source.h"
#include "mapper/lists/grid_fillers.h"
#include "platform/dbengine/db_engine.h"

// The grid of an open list window of that kind (2 Tables, 3 Columns,
// 5 Indexes) for the parent key, or nullptr when none is open.
using OpenListGrid = std::function<const grid::GridModel*(int kind, long long parentKey)>;

class DbUseSource : public UseSource {
 public:
  // owners gives the owner names the fillers write; openGrid may be empty.
  DbUseSource(db::Database& database, lists::OwnerLookup owners, OpenListGrid openGrid = {});

  GridRef Tables(const std::string& dbaseId, SourceError* error) override;
  GridRef Columns(const std::string& tableNo, SourceError* error) override;
  GridRef Indexes(const std::string& tableNo, SourceError* error) override;
  GridRef Sets(const std::string& tableNo, SourceError* error) override;
  bool IndexMembers(const std::string& indexKey, std::vector<std::string>* columnIds,
                    SourceError* error) override;

 private:
  enum class List { Tables = 2, Columns = 3, Indexes = 5 };
  GridRef Give(List list, const std::string& keyText, SourceError* error);
  bool Fail(const std::string& message, SourceError* error) const;

  db::Database& database_;
  lists::OwnerLookup owners_;
  OpenListGrid openGrid_;
};

// The query of an index's members.
std::string IndexMembersQuery(long long indexKey);
