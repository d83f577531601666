// The points at which the test-support library can make an operation of the
// client layer fail. Only that library installs the hook; without it every
// operation runs normally.
#pragma once

#include <cstdint>

namespace zel {

enum class FaultPoint {
  kStart,        // sqlestar_api returns the code
  kCall,         // sqlacall of a call type and section sets the code
  kBindReturn,   // sqlabndx returns the code (and sets it as sqlcode)
  kBindSqlcode,  // sqlabndx returns 0 and sets the code as sqlcode
  kReorg,        // sqlureot_api sets the code
  kInitialize,   // sqleCommonInitializationForAPIs returns the code
  kMemoryBlock,  // sqlogmblk returns the code
  kRequest,      // sqleriar returns the code
};

namespace internal {
// Returns 0 to let the operation run, or the code with which it fails.
using FaultHook = int32_t (*)(FaultPoint point, uint16_t call_type, uint16_t section);
extern FaultHook fault_hook;

inline int32_t injected_fault(FaultPoint point, uint16_t call_type = 0, uint16_t section = 0) {
  return fault_hook != nullptr ? fault_hook(point, call_type, section) : 0;
}
}  // namespace internal

}  // namespace zel
