#pragma once
// Test support: builds packed descriptors byte by byte from their parts, so
// that tests can state the expected bytes of an edit independently of the
// edits themselves.
#include <cstdint>
#include <string>
#include <vector>

namespace fixup::descriptor::fixture {

struct Record {
  std::string name;
  std::int32_t function_id = 0;
  std::string text;
  double ios_per_invoc = -1;
  double insts_per_invoc = -1;
  double ios_per_argbyte = -1;
  double insts_per_argbyte = -1;
  std::int16_t percent_argbytes = -1;
  double initial_ios = -1;
  double initial_insts = -1;
};

struct Shape {
  // Bytes between the 100-byte header and the first record.
  std::uint32_t gap_before_records = 20;
  std::vector<Record> records;
  // Bytes of the tail, filled with a recognisable pattern.
  std::uint32_t tail_bytes = 37;
};

// The 96 + text bytes of one record, written field by field.
std::vector<std::uint8_t> encode_record(const Record& r);

// A descriptor of the given shape; every header byte other than the four
// fields the tool uses, the gap and the tail hold a pattern of non-zero bytes
// that depends only on the byte's place in its part.
std::vector<std::uint8_t> build(const Shape& shape);

// A record named SQLZELKOR followed by a nine-digit number n, with a text
// of text_bytes characters.
Record numbered_record(int n, std::size_t text_bytes);

}  // namespace fixup::descriptor::fixture
