/*
 * Lays out a descriptor as header, gap, records and tail, and encodes each record as 96 fixed
 * bytes followed by its text. Filler goes in first and the header fields last, because the total
 * size and the tail's offset are known only once the records are in place. Numbers are written low
 * byte first.
 */
#include "fixup/mappings/descriptor_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace fixup::descriptor::fixture {

namespace {

void put_u32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void put_f64(std::vector<std::uint8_t>& b, std::size_t at, double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 8; ++i) b[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// Gives values from 1 to 251, so a byte cleared to zero by an edit shows up; seed 7 starts the
// header at 8, seed 101 the tail at 102.
std::uint8_t pattern(std::size_t i, std::uint8_t seed) {
  return static_cast<std::uint8_t>(((i * 31 + seed) % 251) + 1);
}

}  // namespace

std::vector<std::uint8_t> encode_record(const Record& r) {
  std::vector<std::uint8_t> b(96 + r.text.size(), 0);
  put_u32(b, 0, static_cast<std::uint32_t>(b.size()));
  put_u32(b, 4, static_cast<std::uint32_t>(r.function_id));
  put_u32(b, 8, static_cast<std::uint32_t>(r.text.size()));
  put_f64(b, 16, r.ios_per_invoc);
  put_f64(b, 24, r.insts_per_invoc);
  put_f64(b, 32, r.ios_per_argbyte);
  put_f64(b, 40, r.insts_per_argbyte);
  b[48] = static_cast<std::uint8_t>(r.percent_argbytes);
  b[49] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(r.percent_argbytes) >> 8);
  put_f64(b, 56, r.initial_ios);
  put_f64(b, 64, r.initial_insts);
  // Longer names are cut at 18 bytes; bytes 90 to 95 stay zero, so a full-length name still ends
  // in a zero.
  std::memcpy(b.data() + 72, r.name.data(), std::min<std::size_t>(r.name.size(), 18));
  std::memcpy(b.data() + 96, r.text.data(), r.text.size());
  return b;
}

std::vector<std::uint8_t> build(const Shape& shape) {
  std::vector<std::uint8_t> b(100 + shape.gap_before_records);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = pattern(i, 7);
  const auto first = static_cast<std::uint32_t>(b.size());
  for (const Record& r : shape.records) {
    const auto rec = encode_record(r);
    b.insert(b.end(), rec.begin(), rec.end());
  }
  const auto tail = static_cast<std::uint32_t>(b.size());
  for (std::uint32_t i = 0; i < shape.tail_bytes; ++i) b.push_back(pattern(i, 101));
  // With one record of 108 bytes and the default gap and tail, first is 120, tail 228 and the size
  // 265.
  put_u32(b, 4, static_cast<std::uint32_t>(b.size()));
  put_u32(b, 40, tail);
  put_u32(b, 44, first);
  put_u32(b, 96, static_cast<std::uint32_t>(shape.records.size()));
  return b;
}

// Nine letters and nine digits fill the 18 bytes of a name exactly, for n from 0 to 999999999.
Record numbered_record(int n, std::size_t text_bytes) {
  char name[32];
  std::snprintf(name, sizeof name, "SQLZELKOR%09d", n);
  Record r;
  r.name = name;
  r.function_id = n;
  r.text.assign(text_bytes, 'X');
  // The starting letter depends on n, so texts of different records usually differ: 13250 starts
  // at Q, 13260 at A.
  for (std::size_t i = 0; i < text_bytes; ++i) r.text[i] = static_cast<char>('A' + (n + i) % 26);
  return r;
}

}  // namespace fixup::descriptor::fixture
