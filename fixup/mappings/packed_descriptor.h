#pragma once
// The packed descriptor of a server (the PACKED_DESC column of SYSKZR.SYSSERVERS)
// as far as the fix-up tool reads and writes it: a header, a run of
// function-mapping records back to back, and a tail. Every value is read and
// written through the little-endian helpers below, never through a cast into the
// buffer, and every byte outside the edited record and the four header fields
// the tool keeps is carried over unchanged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fixup::descriptor {

// The largest descriptor a server row can hold (the large-object buffers).
inline constexpr std::uint32_t kMaxBytes = 1048576;

// Header fields the tool uses, by offset from the descriptor's first byte.
inline constexpr std::size_t kTotalLengthAt = 4;   // unsigned, header included
inline constexpr std::size_t kTailOffsetAt = 40;   // unsigned
inline constexpr std::size_t kFirstRecordAt = 44;  // unsigned
inline constexpr std::size_t kRecordCountAt = 96;  // signed
// The header reaches up to and including the record count.
inline constexpr std::uint32_t kHeaderBytes = 100;

// Function-mapping record: a fixed part, then the mapping text.
inline constexpr std::uint32_t kRecordFixedBytes = 96;
inline constexpr std::size_t kRecLengthAt = 0;
inline constexpr std::size_t kRecFunctionIdAt = 4;
inline constexpr std::size_t kRecTextLengthAt = 8;
inline constexpr std::size_t kRecIosPerInvocAt = 16;
inline constexpr std::size_t kRecInstsPerInvocAt = 24;
inline constexpr std::size_t kRecIosPerArgbyteAt = 32;
inline constexpr std::size_t kRecInstsPerArgbyteAt = 40;
inline constexpr std::size_t kRecPercentArgbytesAt = 48;
inline constexpr std::size_t kRecInitialIosAt = 56;
inline constexpr std::size_t kRecInitialInstsAt = 64;
inline constexpr std::size_t kRecNameAt = 72;
inline constexpr std::size_t kRecNameBytes = 18;
inline constexpr std::size_t kRecTextAt = 96;

// Little-endian access; p points at the field's first byte.
std::uint16_t read_u16(const std::uint8_t* p);
std::uint32_t read_u32(const std::uint8_t* p);
std::int32_t read_i32(const std::uint8_t* p);
double read_f64(const std::uint8_t* p);
void write_u16(std::uint8_t* p, std::uint16_t v);
void write_u32(std::uint8_t* p, std::uint32_t v);
void write_i32(std::uint8_t* p, std::int32_t v);
void write_f64(std::uint8_t* p, double v);

// Header fields of the descriptor starting at d.
std::uint32_t total_length(const std::uint8_t* d);
std::uint32_t tail_offset(const std::uint8_t* d);
std::uint32_t first_record_offset(const std::uint8_t* d);
std::int32_t record_count(const std::uint8_t* d);

// Walk: from desc_first_mapping, desc_next_mapping record_count times at most.
std::uint8_t* desc_first_mapping(std::uint8_t* d);
const std::uint8_t* desc_first_mapping(const std::uint8_t* d);
std::uint8_t* desc_next_mapping(std::uint8_t* record);
const std::uint8_t* desc_next_mapping(const std::uint8_t* record);
std::uint8_t* desc_tail(std::uint8_t* d);

std::uint32_t record_length(const std::uint8_t* record);
// The record's mapping name: its name field up to the first zero byte.
std::string_view record_name(const std::uint8_t* record);

// True when the fetched bytes (length as fetched) form a descriptor the edits
// can work on: at least a header, the header's total equal to length and at
// most kMaxBytes, header <= first record <= tail <= total, a count not
// negative, and count records of at least the fixed part each lying back to
// back from the first record and ending exactly at the tail.
bool is_valid(const std::uint8_t* d, std::uint32_t length);

// The first record whose name equals name, or null. d must be valid.
std::uint8_t* find_record(std::uint8_t* d, std::string_view name);

// The values of a record to append or to put in place of another one.
struct MappingRecord {
  std::string_view name;  // at most 18 bytes are kept
  std::int32_t function_id = 0;
  std::string_view text;
  double ios_per_invoc = 0;
  double insts_per_invoc = 0;
  double ios_per_argbyte = 0;
  double insts_per_argbyte = 0;
  std::int16_t percent_argbytes = 0;
  double initial_ios = 0;
  double initial_insts = 0;
};

// 96 plus the text length; the size the record takes in a descriptor.
std::uint64_t encoded_length(const MappingRecord& r);

// Removes record (one of d's records) in place; d must be valid. Returns the
// new total length, which is also the large object's new length.
std::uint32_t remove_record(std::uint8_t* d, std::uint8_t* record);

// Builds in work (room for kMaxBytes) the fetched descriptor with r appended
// behind its last record. fetched must be valid and must not overlap work.
// Returns the new total length, or nothing (work untouched) when the result
// would exceed kMaxBytes.
std::optional<std::uint32_t> append_record(const std::uint8_t* fetched, std::uint8_t* work,
                                           const MappingRecord& r);

// Puts r in place of record (one of work's records) in the descriptor in work
// (room for kMaxBytes), which must be valid. Returns the new total length, or
// nothing (work untouched) when the result would exceed kMaxBytes.
std::optional<std::uint32_t> replace_record(std::uint8_t* work, std::uint8_t* record,
                                            const MappingRecord& r);

}  // namespace fixup::descriptor
