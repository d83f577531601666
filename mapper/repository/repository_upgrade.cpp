#include "mapper/repository/repository_upgrade.h"

namespace repo {

int UpgradeRepository(db::Database& /*database*/, int /*formCount*/) {
  // The upgrade steps come with the upgrade of older files; until then every
  // accepted file is taken in the form it has.
  return db::kErrNone;
}

}  // namespace repo
