// The hook through which the test-support library makes operations fail.
// Only that library installs it; without it every operation runs normally.
#pragma once

#include "platform/zel/zel_fault_points.h"

#include <cstdint>

namespace zel {

namespace internal {
// Returns 0 to let the operation run, or the code with which it fails.
using FaultHook = int32_t (*)(FaultPoint point, uint16_t call_type, uint16_t section);
extern FaultHook fault_hook;

inline int32_t injected_fault(FaultPoint point, uint16_t call_type = 0, uint16_t section = 0) {
  return fault_hook != nullptr ? fault_hook(point, call_type, section) : 0;
}
}  // namespace internal

}  // namespace zel
