#pragma once
// Writes a fetched SYSKZR.SYSSERVERS row back with a changed descriptor: the
// row is deleted by its server name and inserted again with the values and
// null indicators exactly as fetched. Both statements are prepared again for
// every row.
#include <cstdint>

#include "fixup/run_state.h"

namespace fixup {

struct RowRewrite {
  uint16_t delete_section;
  uint16_t delete_number;
  uint16_t insert_section;
  uint16_t insert_number;
  // Failure lines, each with one "%s" for the program name.
  const char* delete_prepare_failed;
  const char* delete_execute_failed;
  const char* insert_prepare_failed;
  const char* insert_execute_failed;
};

// The drop's statements S5 and S6.
extern const RowRewrite kDropRewrite;
// The add's statements on its insert path (S916) and its duplicate path (S916a).
extern const RowRewrite kAddRewrite;
extern const RowRewrite kDuplicateRewrite;

// Rewrites server_row with descriptor in the packed_desc place. Returns 0, or
// -1 after printing the failed step's line and its sqlcode.
int rewrite_server_row(const RowRewrite& statements, LobValue& descriptor);

}  // namespace fixup
