/*
 * Edits a server's packed descriptor at byte level: finds a function-mapping record by name, takes
 * one out, appends one or puts one in place of another. The first-record offset, the count and the
 * length at the start of each record drive the walk, so is_valid must have accepted the bytes
 * before any edit. An edit takes its sizes from the old header, moves the bytes behind the edited
 * place, and then brings the total length, the tail offset and, where it changes, the count into
 * line.
 */
#include "fixup/mappings/packed_descriptor.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace fixup::descriptor {

std::uint16_t read_u16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t read_u32(const std::uint8_t* p) {
  // The casts come before the shifts because a byte of 0x80 or more, shifted by 24 as a plain int,
  // would reach the sign bit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int32_t read_i32(const std::uint8_t* p) { return static_cast<std::int32_t>(read_u32(p)); }

double read_f64(const std::uint8_t* p) {
  std::uint64_t bits = 0;
  // Starting at byte 7 leaves p[0] in the lowest eight bits whatever the host's byte order.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
  return std::bit_cast<double>(bits);
}

void write_u16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void write_u32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void write_i32(std::uint8_t* p, std::int32_t v) { write_u32(p, static_cast<std::uint32_t>(v)); }

void write_f64(std::uint8_t* p, double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::uint32_t total_length(const std::uint8_t* d) { return read_u32(d + kTotalLengthAt); }
std::uint32_t tail_offset(const std::uint8_t* d) { return read_u32(d + kTailOffsetAt); }
std::uint32_t first_record_offset(const std::uint8_t* d) { return read_u32(d + kFirstRecordAt); }
std::int32_t record_count(const std::uint8_t* d) { return read_i32(d + kRecordCountAt); }

std::uint8_t* desc_first_mapping(std::uint8_t* d) { return d + first_record_offset(d); }
const std::uint8_t* desc_first_mapping(const std::uint8_t* d) {
  return d + first_record_offset(d);
}
std::uint8_t* desc_next_mapping(std::uint8_t* record) { return record + record_length(record); }
const std::uint8_t* desc_next_mapping(const std::uint8_t* record) {
  return record + record_length(record);
}
std::uint8_t* desc_tail(std::uint8_t* d) { return d + tail_offset(d); }

std::uint32_t record_length(const std::uint8_t* record) { return read_u32(record + kRecLengthAt); }

std::string_view record_name(const std::uint8_t* record) {
  const auto* name = reinterpret_cast<const char*>(record + kRecNameAt);
  std::size_t n = 0;
  while (n < kRecNameBytes && name[n] != '\0') ++n;
  return {name, n};
}

bool is_valid(const std::uint8_t* d, std::uint32_t length) {
  // Must come first: the header fields read below reach up to byte 99.
  if (length < kHeaderBytes) return false;
  const std::uint32_t total = total_length(d);
  const std::uint32_t first = first_record_offset(d);
  const std::uint32_t tail = tail_offset(d);
  const std::int32_t count = record_count(d);
  if (total != length || total > kMaxBytes) return false;
  if (first < kHeaderBytes || first > tail || tail > total) return false;
  if (count < 0) return false;
  // Each record must leave room for the fixed part inside the records area;
  // the running offset stays below 2^21, so the sum cannot wrap.
  std::uint64_t at = first;
  // For example, first 100, tail 324 and two 112-byte records step through 100, 212 and 324 and
  // pass; a count of 3 fails in the third round with 0 bytes left. As len may not exceed tail -
  // at, at never passes tail and the unsigned difference cannot wrap.
  for (std::int32_t i = 0; i < count; ++i) {
    if (tail - at < kRecordFixedBytes) return false;
    const std::uint32_t len = record_length(d + at);
    if (len < kRecordFixedBytes || len > tail - at) return false;
    at += len;
  }
  return at == tail;
}

// The count alone ends the search, so a count of 0 gives null without looking at a record. The
// result points into d and is good only until an edit moves the records.
std::uint8_t* find_record(std::uint8_t* d, std::string_view name) {
  std::uint8_t* record = desc_first_mapping(d);
  for (std::int32_t i = 0, n = record_count(d); i < n; ++i) {
    if (record_name(record) == name) return record;
    record = desc_next_mapping(record);
  }
  return nullptr;
}

std::uint64_t encoded_length(const MappingRecord& r) { return kRecordFixedBytes + r.text.size(); }

namespace {

// Adds delta to the total length and the tail offset (count untouched).
void shift_end(std::uint8_t* d, std::int64_t delta) {
  write_u32(d + kTotalLengthAt, static_cast<std::uint32_t>(total_length(d) + delta));
  write_u32(d + kTailOffsetAt, static_cast<std::uint32_t>(tail_offset(d) + delta));
}

// Zeroes the record's bytes and fills its fields; at has room for the record.
void write_record(std::uint8_t* at, const MappingRecord& r) {
  const auto len = static_cast<std::uint32_t>(encoded_length(r));
  // Clearing first sets the gaps between fields, such as bytes 12 to 15, to zero and ends a name
  // shorter than 18 bytes; the target may still hold older bytes.
  std::memset(at, 0, len);
  write_u32(at + kRecLengthAt, len);
  write_i32(at + kRecFunctionIdAt, r.function_id);
  write_u32(at + kRecTextLengthAt, static_cast<std::uint32_t>(r.text.size()));
  write_f64(at + kRecIosPerInvocAt, r.ios_per_invoc);
  write_f64(at + kRecInstsPerInvocAt, r.insts_per_invoc);
  write_f64(at + kRecIosPerArgbyteAt, r.ios_per_argbyte);
  write_f64(at + kRecInstsPerArgbyteAt, r.insts_per_argbyte);
  write_u16(at + kRecPercentArgbytesAt, static_cast<std::uint16_t>(r.percent_argbytes));
  write_f64(at + kRecInitialIosAt, r.initial_ios);
  write_f64(at + kRecInitialInstsAt, r.initial_insts);
  std::memcpy(at + kRecNameAt, r.name.data(), std::min(r.name.size(), kRecNameBytes));
  if (!r.text.empty()) std::memcpy(at + kRecTextAt, r.text.data(), r.text.size());
}

}  // namespace

std::uint32_t remove_record(std::uint8_t* d, std::uint8_t* record) {
  // Length and total are read before the move, which overwrites this record with what follows it.
  // Bytes behind the new total keep their old content.
  const std::uint32_t len = record_length(record);
  const std::uint32_t total = total_length(d);
  const auto from = static_cast<std::size_t>(record - d) + len;
  std::memmove(record, d + from, total - from);
  write_i32(d + kRecordCountAt, record_count(d) - 1);
  shift_end(d, -static_cast<std::int64_t>(len));
  return total_length(d);
}

std::optional<std::uint32_t> append_record(const std::uint8_t* fetched, std::uint8_t* work,
                                           const MappingRecord& r) {
  const std::uint32_t total = total_length(fetched);
  const std::uint64_t len = encoded_length(r);
  if (total + len > kMaxBytes) return std::nullopt;
  const std::uint32_t tail = tail_offset(fetched);
  // Header and records as they are; the new record goes where the tail was
  // and the tail follows it.
  std::memcpy(work, fetched, tail);
  write_record(work + tail, r);
  std::memcpy(work + tail + len, fetched + tail, total - tail);
  // The header in work is still the copy from fetched, so these fields are raised from the old
  // values: with a 112-byte record, a total and tail of 100 both become 212.
  write_i32(work + kRecordCountAt, record_count(fetched) + 1);
  shift_end(work, static_cast<std::int64_t>(len));
  return total_length(work);
}

std::optional<std::uint32_t> replace_record(std::uint8_t* work, std::uint8_t* record,
                                            const MappingRecord& r) {
  const std::uint32_t total = total_length(work);
  const std::uint32_t old_len = record_length(record);
  const std::uint64_t new_len = encoded_length(r);
  if (total - old_len + new_len > kMaxBytes) return std::nullopt;
  const auto from = static_cast<std::size_t>(record - work) + old_len;
  // The bytes behind the record move before the new one is written, since a longer record would
  // otherwise overwrite the next one. Source and destination can overlap, hence memmove. The text
  // of r must not lie in work, where this move could change it.
  std::memmove(record + new_len, work + from, total - from);
  write_record(record, r);
  shift_end(work, static_cast<std::int64_t>(new_len) - static_cast<std::int64_t>(old_len));
  return total_length(work);
}

}  // namespace fixup::descriptor
