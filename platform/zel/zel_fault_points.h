// The points at which the test-support library can make an operation of the
// client layer fail.
#pragma once

#include <cstdint>

namespace zel {

enum class FaultPoint {
  kStart,        // sqlestar_api returns the code (the manager starts as usual)
  kCall,         // sqlacall of a call type and section sets the code
  kBindReturn,   // sqlabndx returns the code (and sets it as sqlcode)
  kBindSqlcode,  // sqlabndx returns 0 and sets the code as sqlcode
  kReorg,        // sqlureot_api sets the code
  kInitialize,   // sqleCommonInitializationForAPIs returns the code
  kMemoryBlock,  // sqlogmblk returns the code
  kRequest,      // sqleriar returns the code
};

}  // namespace zel
