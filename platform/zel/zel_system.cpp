// System services of the client layer: memory blocks, name comparison and
// digit conversion.
#include "platform/zel/zel_client.h"
#include "platform/zel/zel_fault_hook.h"

#include <cstdlib>
#include <cstring>
#include <limits>

// Hands out zero-filled blocks that go back through sqlofmblk, compares byte ranges and parses
// unsigned decimal digits. The functions share no state, and 0 means success or, for the
// comparison, equality.
int sqlogmblk(uint32_t, uint32_t size, uint32_t, void** block) {
  if (block == nullptr || size == 0) return zel::kInvalidRequest;
  if (const int32_t fault = zel::internal::injected_fault(zel::FaultPoint::kMemoryBlock)) return fault;
  *block = std::calloc(1, size);
  return *block != nullptr ? 0 : zel::kNoMemory;
}

int sqlofmblk(void* block) {
  std::free(block);
  return 0;
}

int sqlomcpi(const char* first, const char* second, uint32_t length) {
  if (length == 0) return 0;
  if (first == nullptr || second == nullptr) return 1;
  // The comparison covers exactly length bytes and doesn't stop at a terminator, so both buffers
  // must be at least that long.
  return std::memcmp(first, second, length) == 0 ? 0 : 1;
}

int sqlrxa2l(const char* digits, int32_t length, int32_t* result) {
  if (digits == nullptr || result == nullptr || length <= 0) return zel::kInvalidRequest;
  int64_t value = 0;
  for (int32_t i = 0; i < length; ++i) {
    const char c = digits[i];
    if (c < '0' || c > '9') return zel::kInvalidRequest;
    value = value * 10 + (c - '0');
    // Checking after each digit keeps the 64-bit value from overflowing: 2147483647 passes, while
    // 2147483648 is rejected with *result untouched.
    if (value > std::numeric_limits<int32_t>::max()) return zel::kInvalidRequest;
  }
  *result = static_cast<int32_t>(value);
  return 0;
}
