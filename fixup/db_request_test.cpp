// The database request block: its bytes for the request codes the operation
// accepts, the refusal of others, and the order of its failures.
#include "fixup/db_request.h"
#include "platform/zel/zel_client.h"
#include "platform/zel/zel_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

namespace rb = zel::request_block;
using zel::FaultPoint;

struct Descriptor {
  uint32_t length;
  uint32_t type;
  const void* address;
};

// Reads a descriptor back by the offsets put_descriptor writes: length at 0, type at 4, address at
// 8. memcpy makes no demand on the alignment of the descriptor inside the byte vector.
Descriptor descriptor(const std::vector<unsigned char>& block, std::size_t number) {
  Descriptor d;
  const unsigned char* p = block.data() + rb::descriptor_offset(number);
  std::memcpy(&d.length, p, 4);
  std::memcpy(&d.type, p + 4, 4);
  std::memcpy(&d.address, p + 8, sizeof d.address);
  return d;
}

template <typename T>
T at(const std::vector<unsigned char>& block, std::size_t offset) {
  T value;
  std::memcpy(&value, block.data() + offset, sizeof value);
  return value;
}

TEST(FixupRequestBlock, HeaderAndDescriptorsForEachAcceptedCode) {
  // A parameter block whose 32-bit value at offset 8 is 24.
  unsigned char parameters[24] = {};
  const uint32_t parameter_length = 24;
  std::memcpy(parameters + 8, &parameter_length, 4);

  for (int16_t code : {1, 2, 3}) {
    std::vector<unsigned char> block(rb::kSize, 0);
    sqlca ca{};
    unsigned char work[7];
    // The bytes start as 0xee so that the check for seven zeros further down proves that
    // fill_request_block cleared them, not that they happened to be zero.
    std::memset(work, 0xee, sizeof work);
    const fixup::RequestRecord request = {code, 0, code == 1 ? parameters : nullptr};
    ASSERT_EQ(fixup::fill_request_block(block.data(), request, ca, work), 0) << code;

    EXPECT_EQ(std::memcmp(block.data(), "SQLZELRA", 8), 0);
    EXPECT_EQ(at<uint32_t>(block, 8), rb::kSize);
    EXPECT_EQ(at<uint16_t>(block, 12), 258);
    EXPECT_EQ(at<uint16_t>(block, 14), 2);
    EXPECT_EQ(at<uint16_t>(block, 16), 16);
    EXPECT_EQ(at<uint16_t>(block, 18), 10);

    const Descriptor sqlca_arg = descriptor(block, 1);
    EXPECT_EQ(sqlca_arg.length, 136u);
    EXPECT_EQ(sqlca_arg.type, 0x80000009u);
    EXPECT_EQ(sqlca_arg.address, &ca);
    const Descriptor work_arg = descriptor(block, 3);
    EXPECT_EQ(work_arg.length, 7u);
    EXPECT_EQ(work_arg.type, 0x40000004u);
    EXPECT_EQ(work_arg.address, work);
    EXPECT_EQ(std::vector<unsigned char>(work, work + 7), std::vector<unsigned char>(7, 0));
    const Descriptor record_arg = descriptor(block, 10);
    EXPECT_EQ(record_arg.length, 2u);
    EXPECT_EQ(record_arg.type, 0x40000003u);
    EXPECT_EQ(record_arg.address, &request);
    // The descriptor points at the caller's record itself. Its length of 2 covers just the code,
    // which is the first member, so an int16_t read at that address gives the code back.
    EXPECT_EQ(*static_cast<const int16_t*>(record_arg.address), code);

    const Descriptor parameter_arg = descriptor(block, 8);
    if (code == 1) {
      EXPECT_EQ(parameter_arg.length, 24u);
      EXPECT_EQ(parameter_arg.type, 0x40000005u);
      EXPECT_EQ(parameter_arg.address, parameters);
    } else {
      EXPECT_EQ(parameter_arg.length, 0u) << code;
      EXPECT_EQ(parameter_arg.address, nullptr) << code;
    }
    // Together with 1, 3, 8 and 10 these make up the ten descriptors. Their type reads 0 here
    // because the vector was zeroed before the fill, which does not write to them.
    for (std::size_t n : {2, 4, 5, 6, 7, 9}) {
      const Descriptor unset = descriptor(block, n);
      EXPECT_EQ(unset.length, 0u) << "descriptor " << n;
      EXPECT_EQ(unset.address, nullptr) << "descriptor " << n;
      EXPECT_EQ(unset.type, 0u) << "descriptor " << n << ": type left unset";
    }
  }
}

TEST(FixupRequestBlock, SentRequestsReachTheServerAndOthersAreRefused) {
  zel::test::reset();
  // Twelve bytes is the least that code 1 needs, since the length is read from offsets 8 to 11.
  // Here that length is 0, so the request goes out with a parameter address but an empty length.
  unsigned char parameters[12] = {};
  sqlca ca{};
  struct Case {
    int16_t code;
    const void* parameters;
    int32_t rc;
    int sent;
  } cases[] = {
      {2, nullptr, 0, 1}, {3, nullptr, 0, 1}, {1, parameters, 0, 1},
      {0, nullptr, -1, 0}, {4, nullptr, -1, 0}, {-1, nullptr, -1, 0},
  };
  for (const Case& c : cases) {
    // The reset starts the request count at 0 for each case. Codes 0, 4 and -1 are refused while
    // the block is being filled, so the result is -1 and the count stays 0.
    zel::test::reset();
    EXPECT_EQ(fixup::send_db_request({c.code, 0, c.parameters}, ca), c.rc) << c.code;
    EXPECT_EQ(zel::test::count(FaultPoint::kRequest), c.sent) << c.code;
  }
}

// Fails the three stages of send_db_request in turn: initialisation, memory block, request. Each
// code must come back as it was injected, and the counts show that a failed stage keeps the later
// ones from running.
TEST(FixupRequestBlock, FailuresAreReturnedUnchangedInOrder) {
  sqlca ca{};
  zel::test::reset();
  zel::test::inject({FaultPoint::kInitialize, -1001});
  EXPECT_EQ(fixup::send_db_request({2, 0, nullptr}, ca), -1001);
  EXPECT_EQ(zel::test::count(FaultPoint::kMemoryBlock), 0) << "no block taken after a failed initialisation";

  zel::test::reset();
  zel::test::inject({FaultPoint::kMemoryBlock, zel::kNoMemory});
  EXPECT_EQ(fixup::send_db_request({2, 0, nullptr}, ca), zel::kNoMemory);
  EXPECT_EQ(zel::test::count(FaultPoint::kRequest), 0);

  zel::test::reset();
  zel::test::inject({FaultPoint::kRequest, -42});
  EXPECT_EQ(fixup::send_db_request({3, 0, nullptr}, ca), -42);
  zel::test::reset();
}

TEST(FixupRequestBlock, ServerRefusesABlockThatBreaksTheLayout) {
  sqlca ca{};
  unsigned char work[7];
  const fixup::RequestRecord request = {2, 0, nullptr};
  // Gives each check a fresh valid block. The block keeps the addresses of request, ca and work,
  // so these are declared outside the lambda and outlive it.
  const auto good = [&] {
    std::vector<unsigned char> block(rb::kSize, 0);
    fixup::fill_request_block(block.data(), request, ca, work);
    return block;
  };
  EXPECT_EQ(sqleriar(good().data()), 0);
  const struct {
    const char* what;
    std::size_t offset;
    unsigned char value;
  } breaks[] = {
      {"eye-catcher", 0, 'X'},
      {"size", 8, 0},
      {"descriptor count", 18, 9},
      {"SQLCA length", rb::descriptor_offset(1), 135},
      {"an unset descriptor with a length", rb::descriptor_offset(5), 1},
      {"descriptor 8 with a length for code 2", rb::descriptor_offset(8), 4},
  };
  for (const auto& b : breaks) {
    // Each case changes one byte of an otherwise valid block, so a refusal can be put down to that
    // byte. For the descriptor count, 10 becomes 9.
    auto block = good();
    block[b.offset] = b.value;
    EXPECT_EQ(sqleriar(block.data()), zel::kInvalidRequest) << b.what;
  }
  auto block = good();
  // This must follow good(), because the fill zeroes the work area. The block holds only the
  // address, so the changed byte is seen without building the block again.
  work[3] = 1;
  EXPECT_EQ(sqleriar(block.data()), zel::kInvalidRequest) << "the work area must be zeros";
}

}  // namespace
