// Administrative calls: table reorganisation, API initialisation and the
// database request entry.
#include "platform/zel/zel_client.h"
#include "platform/zel/zel_fault_hook.h"
#include "platform/zel/zel_session.h"

#include <cstring>
#include <string>

using namespace zel::internal;

namespace {

// Used for a table name without a dot, and also the only schema whose tables reorganise accepts.
constexpr char kCatalogSchema[] = "SYSKZR";

// Reorganises one table of the catalog schema: its indexes are rebuilt
// inside the unit of work under way, which stays open.
int32_t reorganise(const char* table, const void* index, const void* reserved,
                   std::string& message) {
  Session& s = session();
  if (s.db == nullptr) return zel::kNoConnection;
  // Only whole-table requests are served, so both further pointers must be null.
  if (table == nullptr || index != nullptr || reserved != nullptr) return zel::kInvalidRequest;
  const std::string name = table;
  // Splits at the first dot: "SYSKZR.T1" gives schema SYSKZR and table T1, while plain "T1" gets
  // the default schema.
  const std::size_t dot = name.find('.');
  const std::string schema = dot == std::string::npos ? kCatalogSchema : name.substr(0, dot);
  const std::string bare = dot == std::string::npos ? name : name.substr(dot + 1);
  // Both names are pasted into the REINDEX text below, which cannot take bound parameters, so they
  // are checked first.
  if (!is_ordinary_name(schema, 128) || !is_ordinary_name(bare, 128)) return zel::kInvalidRequest;
  sqlite3_stmt* lookup = nullptr;
  sqlite3_prepare_v2(s.db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1",
                     -1, &lookup, nullptr);
  sqlite3_bind_text(lookup, 1, bare.c_str(), -1, SQLITE_TRANSIENT);
  // A schema other than the default skips the query and is reported as an undefined name.
  const bool exists = schema == kCatalogSchema && sqlite3_step(lookup) == SQLITE_ROW;
  sqlite3_finalize(lookup);
  if (!exists) {
    message = name + " is not a table";
    return zel::kUndefinedName;
  }
  // Comes after the existence check, so a wrong table name does not begin a unit of work.
  if (const int32_t code = ensure_unit_of_work()) return code;
  const std::string reindex = "REINDEX \"" + schema + "\".\"" + bare + "\"";
  const int rc = sqlite3_exec(s.db, reindex.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    // Copied at once, because a later call on the same connection may replace the engine's text.
    message = sqlite3_errmsg(s.db);
    return map_engine_error(s.db, rc);
  }
  return 0;
}

// Copies the bytes because p need not be aligned for a uint32_t; the value is taken in the
// machine's own byte order.
uint32_t read32(const unsigned char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint16_t read16(const unsigned char* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
const void* read_address(const unsigned char* p) {
  const void* v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

struct Descriptor {
  uint32_t length;
  uint32_t type;
  const void* address;
};

// Unpacks one descriptor: length at byte 0, type at byte 4 and the address at byte 8.
Descriptor descriptor(const unsigned char* block, std::size_t number) {
  const unsigned char* p = block + zel::request_block::descriptor_offset(number);
  return {read32(p), read32(p + 4), read_address(p + 8)};
}

// The type is left out of the test, so a descriptor with a type but no length or address still
// counts as empty.
bool is_empty(const Descriptor& d) { return d.length == 0 && d.address == nullptr; }

// The request block as the family lays it out; the request code it carries
// decides whether descriptor 8 holds the parameter block.
bool valid_request(const unsigned char* block) {
  namespace rb = zel::request_block;
  // The header is an 8-byte tag without a NUL, a 4-byte size at byte 8 and four 2-byte fields at
  // bytes 12 to 18. It must match before the descriptors are read.
  if (std::memcmp(block, "SQLZELRA", 8) != 0 || read32(block + 8) != rb::kSize ||
      read16(block + 12) != 258 || read16(block + 14) != 2 || read16(block + 16) != 16 ||
      read16(block + 18) != rb::kDescriptorCount) {
    return false;
  }
  const Descriptor ca = descriptor(block, 1);
  // sqleriar later writes its outcome through this address, so length, type and address must all
  // fit an sqlca.
  if (ca.length != sizeof(sqlca) || ca.type != rb::kSqlcaType || ca.address == nullptr) return false;
  const Descriptor work = descriptor(block, 3);
  // The length of 7 is settled here, before the comparison below reads 7 bytes from the address.
  if (work.length != 7 || work.type != rb::kWorkAreaType || work.address == nullptr) return false;
  static constexpr unsigned char kZeros[7] = {};
  if (std::memcmp(work.address, kZeros, 7) != 0) return false;
  // These descriptors have no role in the accepted requests and must be empty.
  for (std::size_t n : {2, 4, 5, 6, 7, 9}) {
    if (!is_empty(descriptor(block, n))) return false;
  }
  const Descriptor record = descriptor(block, 10);
  // The record must be exactly 2 bytes, matching the int16_t copied from it below.
  if (record.length != 2 || record.type != rb::kRequestRecordType || record.address == nullptr) {
    return false;
  }
  int16_t code = 0;
  std::memcpy(&code, record.address, sizeof code);
  const Descriptor parameter = descriptor(block, 8);
  // Code 1 needs a parameter block, while codes 2 and 3 must come without one; any other code is
  // refused.
  if (code == 1) return parameter.type == rb::kParameterType && parameter.address != nullptr;
  return (code == 2 || code == 3) && is_empty(parameter);
}

}  // namespace

int sqlureot_api(const char* table, const char* index, const void* reserved, sqlca* ca) {
  if (ca == nullptr) return zel::kInvalidRequest;
  clear_sqlca(ca);
  std::string message;
  // An injected fault takes the place of the real work, but is still reported through the sqlca
  // below.
  int32_t code = injected_fault(zel::FaultPoint::kReorg);
  if (code == 0) code = reorganise(table, index, reserved, message);
  // The outcome goes both into the sqlca and back as the return value; the message is passed on
  // only when there is one.
  set_outcome(ca, code, "sqlureot", message.empty() ? nullptr : message.c_str());
  return code;
}

int sqleCommonInitializationForAPIs(sqlca* ca) {
  // Here a fault returns before the sqlca is looked at, so the caller's structure stays as it was.
  if (const int32_t fault = injected_fault(zel::FaultPoint::kInitialize)) return fault;
  if (ca == nullptr) return zel::kInvalidRequest;
  clear_sqlca(ca);
  return 0;
}

int sqleriar(void* request_block) {
  if (const int32_t fault = injected_fault(zel::FaultPoint::kRequest)) return fault;
  if (request_block == nullptr) return zel::kInvalidRequest;
  const auto* block = static_cast<const unsigned char*>(request_block);
  // A refused block leaves the sqlca untouched, since its address counts only once the whole block
  // has been checked.
  if (!valid_request(block)) return zel::kInvalidRequest;
  // Descriptors carry const addresses, so the const is cast away for the one area that is written.
  // Codes 1, 2 and 3 all get this same outcome of 0.
  auto* ca = static_cast<sqlca*>(const_cast<void*>(descriptor(block, 1).address));
  set_outcome(ca, 0, "sqleriar");
  return 0;
}
