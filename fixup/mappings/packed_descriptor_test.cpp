/*
 * Checks the descriptor edits byte for byte against descriptors the fixture builds from a shape.
 * The remove, append and replace tests run an edit on one build and compare the result with a
 * second build from the changed shape, so a stray byte in the header, gap, records or tail shows
 * up. Work areas start out filled with 0xEE, which tells bytes an edit left alone from zeros it
 * wrote. The little-endian and field-by-field tests spell out their expected bytes instead, so
 * they do not lean on the fixture's own encoding of a record.
 */
#include "fixup/mappings/packed_descriptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fixup/mappings/descriptor_fixture.h"

namespace {

using namespace fixup::descriptor;
namespace fx = fixup::descriptor::fixture;
using Bytes = std::vector<std::uint8_t>;

// The name and text of the result are views, so the storage behind r must outlive it. A temporary
// passed inside the same call expression lasts long enough.
MappingRecord as_mapping(const fx::Record& r) {
  MappingRecord m;
  m.name = r.name;
  m.function_id = r.function_id;
  m.text = r.text;
  m.ios_per_invoc = r.ios_per_invoc;
  m.insts_per_invoc = r.insts_per_invoc;
  m.ios_per_argbyte = r.ios_per_argbyte;
  m.insts_per_argbyte = r.insts_per_argbyte;
  m.percent_argbytes = r.percent_argbytes;
  m.initial_ios = r.initial_ios;
  m.initial_insts = r.initial_insts;
  return m;
}

// Text lengths of 12, 16 and 20 give records of 108, 112 and 116 bytes; as they all differ, a step
// by the wrong record's length lands in the wrong place.
fx::Shape three_records() {
  fx::Shape s;
  s.records = {fx::numbered_record(13240, 12), fx::numbered_record(13250, 16),
               fx::numbered_record(13260, 20)};
  return s;
}

// Walks by the length fields and ignores the count, so index must name a record that is there and
// the lengths before it must still be intact.
std::uint8_t* record_at(Bytes& d, std::size_t index) {
  std::uint8_t* r = desc_first_mapping(d.data());
  for (std::size_t i = 0; i < index; ++i) r = desc_next_mapping(r);
  return r;
}

// Cuts a work area of kMaxBytes down to the descriptor's own length, as the filler behind it is
// not part of the result.
Bytes prefix(const Bytes& b, std::uint32_t n) { return Bytes(b.begin(), b.begin() + n); }

TEST(LittleEndian, FieldsGoLeastSignificantByteFirst) {
  std::uint8_t b[8] = {};
  write_u32(b, 0x12345678u);
  EXPECT_EQ(Bytes(b, b + 4), (Bytes{0x78, 0x56, 0x34, 0x12}));
  EXPECT_EQ(read_u32(b), 0x12345678u);
  write_i32(b, -2);
  EXPECT_EQ(Bytes(b, b + 4), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(read_i32(b), -2);
  write_u16(b, 0xABCD);
  EXPECT_EQ(Bytes(b, b + 2), (Bytes{0xCD, 0xAB}));
  EXPECT_EQ(read_u16(b), 0xABCD);

  // 1.0 and -1.0 differ only in the sign bit, in the last byte; 0.1 has no zero bytes, so a byte
  // dropped anywhere would show.
  const struct {
    double value;
    Bytes bytes;
  } doubles[] = {
      {1.0, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {-1.0, {0, 0, 0, 0, 0, 0, 0xF0, 0xBF}},
      {0.1, {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}},
  };
  for (const auto& c : doubles) {
    write_f64(b, c.value);
    EXPECT_EQ(Bytes(b, b + 8), c.bytes) << c.value;
    EXPECT_EQ(read_f64(c.bytes.data()), c.value);
  }
}

TEST(DescriptorCheck, AcceptsWellFormedShapes) {
  // The shapes sit on the edges of the check: with no records the first offset equals the tail and
  // the loop never runs, while the bare one has its record right behind the header, only the 96
  // fixed bytes long, and its tail offset equal to the total.
  fx::Shape empty;
  fx::Shape bare;
  bare.gap_before_records = 0;
  bare.tail_bytes = 0;
  bare.records = {fx::numbered_record(1, 0)};
  for (const fx::Shape& s : {empty, bare, three_records()}) {
    const Bytes d = fx::build(s);
    EXPECT_TRUE(is_valid(d.data(), static_cast<std::uint32_t>(d.size())));
  }
}

TEST(DescriptorCheck, RefusesBrokenShapes) {
  // Each case spoils one thing in a good three-record descriptor. A count of 4 fails because no
  // bytes are left for a fourth record, a count of 2 because the walk stops short of the tail, and
  // a zero length because it is below the fixed part.
  const struct {
    const char* what;
    std::function<void(Bytes&)> spoil;
    std::int64_t length_change;  // fetched length against the header's total
  } cases[] = {
      {"total above the fetched length", [](Bytes&) {}, -1},
      {"total below the fetched length", [](Bytes& d) { d.push_back(0); }, 0},
      {"first record inside the header", [](Bytes& d) { write_u32(d.data() + 44, 96); }, 0},
      {"first record behind the tail",
       [](Bytes& d) { write_u32(d.data() + 44, tail_offset(d.data()) + 1); }, 0},
      {"tail behind the total",
       [](Bytes& d) { write_u32(d.data() + 40, total_length(d.data()) + 1); }, 0},
      {"negative count", [](Bytes& d) { write_i32(d.data() + 96, -1); }, 0},
      {"count above the records", [](Bytes& d) { write_i32(d.data() + 96, 4); }, 0},
      {"records ending before the tail", [](Bytes& d) { write_i32(d.data() + 96, 2); }, 0},
      {"record shorter than its fixed part",
       [](Bytes& d) { write_u32(record_at(d, 1), 95); }, 0},
      {"record running past the tail",
       [](Bytes& d) { write_u32(record_at(d, 2), record_length(record_at(d, 2)) + 1); }, 0},
      {"zero-length record", [](Bytes& d) { write_u32(record_at(d, 0), 0); }, 0},
  };
  for (const auto& c : cases) {
    // Built anew for each case so that one spoiled field does not carry over into the next.
    Bytes d = fx::build(three_records());
    c.spoil(d);
    const auto length = static_cast<std::uint32_t>(static_cast<std::int64_t>(d.size()) + c.length_change);
    EXPECT_FALSE(is_valid(d.data(), length)) << c.what;
  }

  // The total is set to 99 to agree with the length passed. The check has to return before it
  // reads the count, whose last byte would lie behind this buffer.
  Bytes short_one(kHeaderBytes - 1, 0);
  write_u32(short_one.data() + 4, kHeaderBytes - 1);
  EXPECT_FALSE(is_valid(short_one.data(), kHeaderBytes - 1)) << "shorter than the header";

  fx::Shape huge;
  // Header, gap and tail add up to 1048577 bytes, one above kMaxBytes, while the total still
  // agrees with the length passed.
  huge.tail_bytes = kMaxBytes + 1 - kHeaderBytes - huge.gap_before_records;
  const Bytes big = fx::build(huge);
  ASSERT_EQ(big.size(), kMaxBytes + 1);
  EXPECT_FALSE(is_valid(big.data(), kMaxBytes + 1)) << "larger than the buffer";
}

TEST(DescriptorFind, ComparesWholeNames) {
  fx::Shape s;
  s.records = {fx::numbered_record(13240, 4), fx::numbered_record(13240, 8)};
  // This name has 18 characters and fills the name field, so no zero byte ends it and record_name
  // has to stop at the field's width.
  s.records[0].name = "SQLZELKOR000013240";
  s.records[1].name = "SQLZELKOR00001324";
  s.records.push_back(fx::numbered_record(5, 3));
  s.records[2].name = "SQLZELKOR00001324";
  Bytes d = fx::build(s);

  EXPECT_EQ(find_record(d.data(), "SQLZELKOR000013240"), record_at(d, 0));
  // A shorter name does not match a record whose name merely begins with it,
  // and of two records with the name the first is found.
  EXPECT_EQ(find_record(d.data(), "SQLZELKOR00001324"), record_at(d, 1));
  EXPECT_EQ(find_record(d.data(), "SQLZELKOR0000132"), nullptr);
  EXPECT_EQ(record_name(record_at(d, 0)), "SQLZELKOR000013240");

  // The records' bytes are still there; only the count changes, which shows that the search is
  // bounded by it.
  write_i32(d.data() + 96, 0);
  EXPECT_EQ(find_record(d.data(), "SQLZELKOR000013240"), nullptr) << "count 0 hides every record";
}

TEST(DescriptorRemove, TakesOutOneRecordAndKeepsEveryOtherByte) {
  fx::Shape only;
  only.records = {fx::numbered_record(16400, 11)};
  for (const fx::Shape& before : {three_records(), only}) {
    for (std::size_t i = 0; i < before.records.size(); ++i) {
      // Removal edits in place, so each index needs a fresh descriptor.
      Bytes d = fx::build(before);
      fx::Shape after = before;
      after.records.erase(after.records.begin() + static_cast<std::ptrdiff_t>(i));
      const Bytes expected = fx::build(after);

      const std::uint32_t n = remove_record(d.data(), record_at(d, i));
      EXPECT_EQ(n, expected.size());
      EXPECT_EQ(prefix(d, n), expected) << "record " << i << " of " << before.records.size();
    }
  }
  // The only record gone: count 0 and the tail right at the first-record offset.
  Bytes d = fx::build(only);
  remove_record(d.data(), record_at(d, 0));
  EXPECT_EQ(record_count(d.data()), 0);
  EXPECT_EQ(tail_offset(d.data()), first_record_offset(d.data()));
}

TEST(DescriptorAppend, PutsTheRecordBetweenTheLastRecordAndTheTail) {
  fx::Shape empty;
  for (const fx::Shape& before : {empty, three_records()}) {
    const Bytes fetched = fx::build(before);
    Bytes work(kMaxBytes, 0xEE);
    const fx::Record added = fx::numbered_record(13250, 16);
    fx::Shape after = before;
    after.records.push_back(added);
    const Bytes expected = fx::build(after);

    const auto n = append_record(fetched.data(), work.data(), as_mapping(added));
    ASSERT_TRUE(n.has_value());
    // 96 fixed bytes and 16 of text make 112.
    EXPECT_EQ(*n, fetched.size() + 112);
    EXPECT_EQ(prefix(work, *n), expected) << before.records.size() << " records before";
    EXPECT_EQ(fetched, fx::build(before)) << "the fetched descriptor stays as it was";
  }
}

TEST(DescriptorAppend, WritesTheRecordFieldByField) {
  fx::Shape empty;
  empty.gap_before_records = 0;
  empty.tail_bytes = 0;
  const Bytes fetched = fx::build(empty);
  Bytes work(kMaxBytes, 0xEE);
  MappingRecord m;
  m.name = "SQLZELKOR000013250";
  m.function_id = 490;
  m.text = "DECIMAL(:1P,:2P)";
  m.ios_per_invoc = m.insts_per_invoc = m.ios_per_argbyte = m.insts_per_argbyte = -1;
  m.percent_argbytes = -1;
  m.initial_ios = m.initial_insts = -1;
  ASSERT_EQ(append_record(fetched.data(), work.data(), m), 100u + 112u);

  const Bytes minus_one{0, 0, 0, 0, 0, 0, 0xF0, 0xBF};
  // Length 0x70 is 112, 0x01EA is function id 490 and 0x10 is the 16 bytes of text; the last four
  // zeros are the gap before the first double at offset 16.
  Bytes expected = {0x70, 0, 0, 0, 0xEA, 0x01, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) expected.insert(expected.end(), minus_one.begin(), minus_one.end());
  // The 16-bit -1 is followed by six zero bytes, which bring the next double to offset 56.
  expected.insert(expected.end(), {0xFF, 0xFF, 0, 0, 0, 0, 0, 0});
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), minus_one.begin(), minus_one.end());
  for (char c : std::string("SQLZELKOR000013250")) expected.push_back(static_cast<std::uint8_t>(c));
  expected.insert(expected.end(), 6, 0);
  for (char c : std::string("DECIMAL(:1P,:2P)")) expected.push_back(static_cast<std::uint8_t>(c));
  ASSERT_EQ(expected.size(), 112u);
  // Without a gap the record starts right behind the 100-byte header and takes bytes 100 to 211.
  EXPECT_EQ(Bytes(work.begin() + 100, work.begin() + 212), expected);
  EXPECT_EQ(record_count(work.data()), 1);
  EXPECT_EQ(tail_offset(work.data()), 212u);
}

TEST(DescriptorReplace, PutsTheNewRecordInPlaceAndMovesTheRest) {
  // The cases cover a new record as long as the old one, longer and shorter, at different places.
  // In {1, 3} the record shrinks from 112 to 99 bytes, so everything behind it moves down by 13;
  // {2, 0} leaves only the fixed part.
  const struct {
    std::size_t index;
    std::size_t text_bytes;  // the replaced records have 12, 16 and 20
  } cases[] = {{0, 12}, {1, 16}, {2, 20}, {0, 40}, {1, 3}, {2, 0}, {2, 64}};
  for (const auto& c : cases) {
    const fx::Shape before = three_records();
    Bytes work(kMaxBytes, 0xEE);
    const Bytes fetched = fx::build(before);
    std::copy(fetched.begin(), fetched.end(), work.begin());
    const fx::Record added = fx::numbered_record(15840, c.text_bytes);
    fx::Shape after = before;
    after.records[c.index] = added;
    const Bytes expected = fx::build(after);

    const auto n = replace_record(work.data(), record_at(work, c.index), as_mapping(added));
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(*n, expected.size());
    EXPECT_EQ(prefix(work, *n), expected) << "record " << c.index << ", text " << c.text_bytes;
    EXPECT_EQ(record_count(work.data()), 3);
  }
}

TEST(DescriptorLimit, NoEditGrowsADescriptorBeyondTheBuffer) {
  // A descriptor that leaves exactly room for a record of 16 text bytes.
  fx::Shape s = three_records();
  // Header, gap and records without the tail. It must be taken before tail_bytes changes, as the
  // next line sizes the tail to bring the whole to kMaxBytes - 112.
  const std::uint32_t three = static_cast<std::uint32_t>(fx::build(s).size()) - s.tail_bytes;
  s.tail_bytes = kMaxBytes - 112 - three;
  const Bytes fetched = fx::build(s);
  Bytes work(kMaxBytes, 0xEE);
  EXPECT_EQ(append_record(fetched.data(), work.data(), as_mapping(fx::numbered_record(9, 16))),
            kMaxBytes);

  std::fill(work.begin(), work.end(), 0xEE);
  // One more text byte makes the record 113 bytes long, one beyond the room left.
  EXPECT_FALSE(append_record(fetched.data(), work.data(), as_mapping(fx::numbered_record(9, 17))));
  EXPECT_TRUE(std::all_of(work.begin(), work.end(), [](std::uint8_t b) { return b == 0xEE; }))
      << "a refused append leaves the work area alone";

  // Replacing the 20-byte text of the last record: 132 more bytes fit, 133 do not.
  std::copy(fetched.begin(), fetched.end(), work.begin());
  const Bytes copy = work;
  EXPECT_FALSE(replace_record(work.data(), record_at(work, 2),
                              as_mapping(fx::numbered_record(9, 20 + 113))));
  EXPECT_TRUE(work == copy) << "a refused replacement leaves the descriptor alone";
  // The new record of 96 + 132 = 228 bytes replaces one of 116, so the descriptor grows by exactly
  // the 112 free bytes.
  EXPECT_EQ(replace_record(work.data(), record_at(work, 2),
                           as_mapping(fx::numbered_record(9, 20 + 112))),
            kMaxBytes);
}

}  // namespace
