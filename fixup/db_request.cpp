/*
 * Builds a request block with a fixed layout and hands it to the client library. send_db_request
 * initialises the client layer, takes a block from the memory service, has fill_request_block
 * write the header and descriptors, and sends the block only if the request was accepted. The
 * descriptors hold addresses rather than copies, so the request, the SQLCA and the work area must
 * live until the send returns.
 */
#include "fixup/db_request.h"

#include <cstring>

namespace fixup {
namespace {

namespace rb = zel::request_block;

void put_descriptor(unsigned char* block, std::size_t number, uint32_t length, uint32_t type,
                    const void* address) {
  unsigned char* p = block + rb::descriptor_offset(number);
  std::memcpy(p, &length, 4);
  std::memcpy(p + 4, &type, 4);
  std::memcpy(p + 8, &address, sizeof address);
}

void put16(unsigned char* p, uint16_t value) { std::memcpy(p, &value, 2); }

}  // namespace

int32_t fill_request_block(unsigned char* block, const RequestRecord& request, sqlca& ca,
                           unsigned char* work_area) {
  std::memcpy(block, "SQLZELRA", 8);
  const auto size = static_cast<uint32_t>(rb::kSize);
  std::memcpy(block + 8, &size, 4);
  put16(block + 12, 258);
  put16(block + 14, 2);
  put16(block + 16, 16);
  put16(block + 18, static_cast<uint16_t>(rb::kDescriptorCount));
  // Descriptors the tool does not set keep length 0 and a null address (the
  // block comes zeroed); their type words stay unset.
  put_descriptor(block, 1, sizeof(sqlca), rb::kSqlcaType, &ca);
  std::memset(work_area, 0, 7);
  put_descriptor(block, 3, 7, rb::kWorkAreaType, work_area);
  put_descriptor(block, 10, 2, rb::kRequestRecordType, &request);
  switch (request.code) {
    case 1: {
      if (request.parameters == nullptr) return -1;
      uint32_t length = 0;
      // The parameter block carries its own length as a 32-bit value at offset 8, so at least 12
      // bytes must be readable; a stored 24 gives descriptor 8 the length 24.
      std::memcpy(&length, static_cast<const unsigned char*>(request.parameters) + 8, 4);
      put_descriptor(block, 8, length, rb::kParameterType, request.parameters);
      return 0;
    }
    case 2:
    case 3:
      return 0;
    default:
      return -1;
  }
}

int32_t send_db_request(const RequestRecord& request, sqlca& ca) {
  if (const int32_t rc = sqleCommonInitializationForAPIs(&ca)) return rc;
  void* block = nullptr;
  if (const int32_t rc = sqlogmblk(0, static_cast<uint32_t>(rb::kSize), 0, &block)) return rc;
  unsigned char work_area[7];
  int32_t rc = fill_request_block(static_cast<unsigned char*>(block), request, ca, work_area);
  if (rc == 0) rc = sqleriar(block);
  // A refused request and a failed send come through here too, so a block that was obtained is
  // released once on each path.
  sqlofmblk(block);
  return rc;
}

}  // namespace fixup
