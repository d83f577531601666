// Client layer of the ZEL database family: embedded SQL run time, database
// manager start, package bind, table reorganisation, database requests and the
// small system services (name comparison, digit conversion, memory blocks).
//
// One process holds at most one connection. Databases are SQLite files in the
// folder named by ZEL_DB_DIR (default ~/.local/share/zel/databases); the
// catalog tables are reached as SYSKZR.<table>.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// SQL communication area: 136 bytes, the outcome of every statement and call.

struct sqlca {
  char sqlcaid[8];      // "SQLCA   "
  int32_t sqlcabc;      // 136
  int32_t sqlcode;      // 0 success, 100 no row, negative an error
  int16_t sqlerrml;     // length of sqlerrmc
  char sqlerrmc[70];    // message tokens (here: the engine's message, cut)
  char sqlerrp[8];      // name of the failing layer routine
  int32_t sqlerrd[6];   // sqlerrd[2]: rows changed by the last statement
  char sqlwarn[11];
  char sqlstate[5];
};
static_assert(sizeof(sqlca) == 136, "the SQLCA is 136 bytes");
static_assert(offsetof(sqlca, sqlcode) == 12, "sqlcode lies at offset 12");

// ---------------------------------------------------------------------------
// Records produced together with the bind file and given to every statement.

// Program-ID record: 40 bytes of text, "SQLAPGID", the creator (8, blank
// padded), the package name (8, blank padded) and the consistency token (16).
inline constexpr std::size_t kProgramIdLength = 40;

// Run-time information record: "SQLARTIN", the value 2, four blanks.
struct sqla_runtime_info {
  char id[8];
  uint32_t version;
  char filler[4];
};
static_assert(sizeof(sqla_runtime_info) == 16, "the run-time record is 16 bytes");

// ---------------------------------------------------------------------------
// Host variables.

// Type codes; an odd code is the same type with a null indicator.
enum : uint16_t {
  SQL_TYP_BLOB = 404,      // large object: uint32 length, then the bytes
  SQL_TYP_VARCHAR = 448,   // uint16 length, then the text
  SQL_TYP_NVARCHAR = 449,
  SQL_TYP_CSTR = 460,      // NUL-terminated text in a buffer of sqllen bytes
  SQL_TYP_NCSTR = 461,
  SQL_TYP_FLOAT = 480,     // 8-byte double
  SQL_TYP_NFLOAT = 481,
  SQL_TYP_INTEGER = 496,   // 32-bit integer
  SQL_TYP_NINTEGER = 497,
};

// One entry of a host-variable list as sqlasetd takes it. sqllen is the size
// of the value's buffer (for texts the room for characters, for a large
// object the room behind its length word).
struct sqla_setd_list {
  uint16_t sqltype;
  uint32_t sqllen;
  void* sqldata;
  int16_t* sqlind;  // null for a type without indicator
};

// Descriptor area of a program's own, registered with sqlausda. A PREPARE
// into it describes the result columns (sqld, sqltype, sqllen, sqlname); the
// program points sqldata and sqlind at its buffers before the FETCH.
struct sqlname {
  int16_t length;
  char data[30];
};
struct sqlvar {
  int16_t sqltype;
  int16_t sqllen;
  char* sqldata;
  int16_t* sqlind;
  struct sqlname sqlname;
};
struct sqlda {
  char sqldaid[8];   // "SQLDA   "
  int32_t sqldabc;   // size of the area in bytes
  int16_t sqln;      // number of sqlvar entries the area has room for
  int16_t sqld;      // number of columns described
  struct sqlvar sqlvar[1];
};
// Size of an area with room for n columns (16-byte header, then the entries).
constexpr std::size_t SQLDASIZE(std::size_t n) {
  return offsetof(struct sqlda, sqlvar) + n * sizeof(struct sqlvar);
}
static_assert(offsetof(sqlda, sqlvar) == 16, "the area header is 16 bytes");

// Bind options: room for `allocated` options, `used` of them in use.
struct sqloptions {
  uint32_t type;
  uintptr_t val;
};
struct sqlopt_header {
  uint32_t allocated;
  uint32_t used;
};
struct sqlopt {
  sqlopt_header header;
  sqloptions option[1];
};

// ---------------------------------------------------------------------------
// Embedded statements: sqlastrt, [sqlaaloc + sqlasetd], [sqlastls],
// [sqlausda], sqlacall, sqlastop; the outcome is in the SQLCA given to
// sqlastrt. The return values repeat the error the SQLCA will carry.

enum : uint16_t {
  SQLA_CLOSE = 20,
  SQLA_COMMIT = 21,
  SQLA_EXECUTE_IMMEDIATE = 23,
  SQLA_EXECUTE = 24,
  SQLA_FETCH = 25,
  SQLA_OPEN = 26,
  SQLA_PREPARE = 27,
  SQLA_ROLLBACK = 28,
  SQLA_CONNECT = 29,
};
// Sections of the connect call.
enum : uint16_t {
  SQLA_CONNECT_RESET = 3,
  SQLA_CONNECT_TO = 4,
};
// Host-variable list ids.
enum : uint16_t {
  SQLA_OWN_AREA = 1,   // the area registered with sqlausda
  SQLA_INPUT = 2,
  SQLA_OUTPUT = 3,
};

int sqlastrt(const void* program_id, const sqla_runtime_info* runtime_info, sqlca* ca);
int sqlaaloc(uint16_t list_id, uint16_t entries, uint16_t statement_number, void* reserved);
int sqlasetd(uint16_t list_id, uint16_t start, uint16_t count, const sqla_setd_list* entries,
             void* reserved);
int sqlastls(uint16_t length, const char* text, void* reserved);
int sqlausda(uint16_t list_id, sqlda* area, void* reserved);
int sqlacall(uint16_t call_type, uint16_t section, uint16_t input_id, uint16_t output_id,
             void* reserved);
int sqlastop(void* reserved);

// ---------------------------------------------------------------------------
// Administrative calls.

// Starts the database manager: 0, or kStartFailed when the database folder
// does not exist. A connect needs a started manager.
int sqlestar_api();

// Binds the package from the bind file at bind_file (its connection must be
// open), writing the bind messages to msg_file. A non-zero return means the
// files could not be used; a content or compile fault returns 0 and sets a
// negative sqlcode.
int sqlabndx(const char* bind_file, const char* msg_file, sqlopt* options, sqlca* ca);

// Reorganises a table ("SCHEMA.TABLE") inside the current unit of work; never
// commits. index and reserved must be null. The outcome is in ca->sqlcode.
int sqlureot_api(const char* table, const char* index, const void* reserved, sqlca* ca);

// Prepares the SQLCA for an administrative request.
int sqleCommonInitializationForAPIs(sqlca* ca);

// Database request block ("SQLZELRA"), little-endian: a 20-byte header (eye-
// catcher, 32-bit size, 16-bit words 258, 2, 16 and the descriptor count 10),
// then ten argument descriptors of {32-bit length, 32-bit type word, address},
// the address in this platform's pointer size.
namespace zel::request_block {
inline constexpr std::size_t kHeaderSize = 20;
inline constexpr std::size_t kDescriptorCount = 10;
inline constexpr std::size_t kDescriptorSize = 8 + sizeof(void*);
inline constexpr std::size_t kSize = kHeaderSize + kDescriptorCount * kDescriptorSize;
inline constexpr std::size_t descriptor_offset(std::size_t number) {  // number 1 to 10
  return kHeaderSize + (number - 1) * kDescriptorSize;
}
inline constexpr uint32_t kSqlcaType = 0x80000009;
inline constexpr uint32_t kWorkAreaType = 0x40000004;
inline constexpr uint32_t kParameterType = 0x40000005;
inline constexpr uint32_t kRequestRecordType = 0x40000003;
}  // namespace zel::request_block

// Checks a database request block (request codes 1, 2 and 3) and reports its
// outcome: 0 when the block is valid, a negative code when it is not. The
// requests themselves have no effect here.
int sqleriar(void* request_block);

// Memory service: takes a zeroed block of size bytes into *block (0, or a
// non-zero code when it cannot), and gives a block back.
int sqlogmblk(uint32_t reserved1, uint32_t size, uint32_t reserved2, void** block);
int sqlofmblk(void* block);

// Compares two names over length bytes, case included: 0 when equal.
int sqlomcpi(const char* first, const char* second, uint32_t length);

// Converts length decimal digits to a 32-bit integer: 0, or non-zero when the
// text is empty, holds anything but digits or does not fit.
int sqlrxa2l(const char* digits, int32_t length, int32_t* result);

// ---------------------------------------------------------------------------
// Codes this layer gives, in the style of the family.
namespace zel {
inline constexpr int32_t kNoRow = 100;
inline constexpr int32_t kSyntaxError = -104;
inline constexpr int32_t kUndefinedName = -204;     // no such table
inline constexpr int32_t kUndefinedColumn = -206;
inline constexpr int32_t kValueTooLong = -302;      // input value longer than its variable
inline constexpr int32_t kIncompatibleValue = -303;  // fetched value of another kind than its variable
inline constexpr int32_t kValueDoesNotFit = -304;   // fetched value does not fit its variable
inline constexpr int32_t kNullWithoutIndicator = -305;
inline constexpr int32_t kVariableCountMismatch = -313;  // host variables do not match the statement
inline constexpr int32_t kNotNullViolation = -407;
inline constexpr int32_t kCursorNotOpen = -501;
inline constexpr int32_t kCursorAlreadyOpen = -502;
inline constexpr int32_t kNotPrepared = -514;
inline constexpr int32_t kDuplicateKey = -803;
inline constexpr int32_t kBadHostVariable = -804;
inline constexpr int32_t kPackageNotFound = -805;
inline constexpr int32_t kTokenMismatch = -818;
inline constexpr int32_t kDeadlockOrTimeout = -911;
inline constexpr int32_t kSystemError = -901;
inline constexpr int32_t kAlreadyConnected = -842;
inline constexpr int32_t kDatabaseNotFound = -1013;
inline constexpr int32_t kNoConnection = -1024;
inline constexpr int32_t kManagerNotStarted = -1032;
inline constexpr int32_t kStartFailed = -1042;      // the database folder does not exist
inline constexpr int32_t kInvalidRequest = -1150;   // a call's arguments or request block are not valid
inline constexpr int32_t kMessageFileError = -2031;
inline constexpr int32_t kBindFileError = -2032;
inline constexpr int32_t kNoMemory = -10003;
}  // namespace zel
