// Database requests: a numbered request sent to the server through the
// client library's request entry in a request block.
#pragma once

#include "platform/zel/zel_client.h"

#include <cstdint>

namespace fixup {

// The request as the caller builds it; `parameters` is read only for code 1.
struct RequestRecord {
  int16_t code;
  int16_t zero;
  const void* parameters;
};

// Fills a request block of zel::request_block::kSize zeroed bytes for the
// request: header, the SQLCA, the caller's 7-byte work area and the request
// record. Returns -1 (leaving descriptor 8 empty) for a code other than 1, 2
// or 3, else 0.
int32_t fill_request_block(unsigned char* block, const RequestRecord& request, sqlca& ca,
                           unsigned char* work_area);

// Sends the request; 0 on success, the non-zero code of the initialisation,
// the memory service or the request, or -1 for a refused request code. The
// block is released after the request.
int32_t send_db_request(const RequestRecord& request, sqlca& ca);

}  // namespace fixup
