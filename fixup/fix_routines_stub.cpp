// Stand-ins for the drop and add routines while they are not part of the
// build: they do nothing and report success, so the whole run still works.
#include "fixup/fix_routines.h"

namespace fixup {

int drop_function_mapping(const char*) { return 0; }

int add_function_mapping(const char*, const char*, const char*, const char*, const char*,
                         int32_t, const char*, const char*, const char*, const char*,
                         const char*, const char*, int32_t, int32_t, int32_t, int32_t,
                         int32_t, int32_t, int32_t) {
  return 0;
}

}  // namespace fixup
