#pragma once
// The copybook item record and the functions of the copybook-parser library
// libQMRCOBP.so, as both the library and the program that loads it see them.
//
// FieldRec is exchanged as exactly 384 little-endian bytes; texts are
// single-byte and NUL-ended. Integers are 16-bit unless the type says
// otherwise; every status is 0 on success and non-zero on failure, after which
// Fp_GetErrMsgStrLen / Fp_GetErrMsgStr give the reason.
#include <bit>
#include <cstddef>
#include <cstdint>

namespace cobparser {

// Values of FieldRec::Class.
enum : int16_t {
  kClassNumeric = 0,
  kClassGraphic = 4,
  kClassAlphanumeric = 5,  // also alphabetic, edited and POINTER items
  kClassGroup = 10,
  kClassNoData = 11,  // condition names (88) and RENAMES (66)
};

// Values of FieldRec::Usage; everything else is display.
enum : int16_t {
  kUsageDisplay = 0,
  kUsageBinary = 1,  // COMP, COMP-4, COMP-5, BINARY, INDEX
  kUsageComp2 = 2,
  kUsagePacked = 3,
  kUsageComp1 = 5,
};

// Statuses returned by the library.
enum : int16_t {
  kStatusOk = 0,
  kStatusFileError = 1,    // the copybook cannot be read
  kStatusSyntaxError = 2,  // the copybook is not accepted
  kStatusBadArgument = 3,  // null pointer, item or parse number out of range
  kStatusNoParse = 4,      // no copybook has been parsed
};

inline constexpr int kLineBufferSize = 100;  // hcLineInput's buffer
inline constexpr int kMaxItems = 32767;      // items of one parse

struct FieldRec {
  int32_t Offset;          // 0-based byte offset in the record
  int16_t Level;           // 1-49, 66, 77, 88
  int16_t Class;           // kClass*
  int16_t Usage;           // kUsage*
  int16_t Unused;
  int32_t Length;          // bytes of one occurrence; 0 for a group
  int16_t Digits;          // digit positions before the decimal point
  int16_t Scale;           // digit positions after it
  char Name[34];           // "FILLER" for a filler or an unnamed entry
  char Picture[18];        // the PICTURE string as written
  int16_t OccursMin;       // m of OCCURS m TO n; n for OCCURS n; 1 without OCCURS
  int16_t Occurs;          // n of OCCURS; 1 without OCCURS
  int16_t RedefinesIndex;  // item number of the redefined item, -1 none
  char Value[258];         // the VALUE clause's literals as written
  int16_t Signed;          // 1 signed
  char DependingOn[34];    // data name of OCCURS ... DEPENDING ON
  int16_t Sync;            // 1 SYNCHRONIZED (also inherited from a group)
  int16_t ChildCount;      // the item tree: item numbers, -1 none
  int16_t ParentIndex;
  int16_t FirstChild;
  int16_t NextSibling;
  int16_t PrevSibling;
};

static_assert(std::endian::native == std::endian::little, "FieldRec is little-endian");
static_assert(sizeof(FieldRec) == 384);
static_assert(offsetof(FieldRec, Offset) == 0);
static_assert(offsetof(FieldRec, Level) == 4);
static_assert(offsetof(FieldRec, Class) == 6);
static_assert(offsetof(FieldRec, Usage) == 8);
static_assert(offsetof(FieldRec, Unused) == 10);
static_assert(offsetof(FieldRec, Length) == 12);
static_assert(offsetof(FieldRec, Digits) == 16);
static_assert(offsetof(FieldRec, Scale) == 18);
static_assert(offsetof(FieldRec, Name) == 20);
static_assert(offsetof(FieldRec, Picture) == 54);
static_assert(offsetof(FieldRec, OccursMin) == 72);
static_assert(offsetof(FieldRec, Occurs) == 74);
static_assert(offsetof(FieldRec, RedefinesIndex) == 76);
static_assert(offsetof(FieldRec, Value) == 78);
static_assert(offsetof(FieldRec, Signed) == 336);
static_assert(offsetof(FieldRec, DependingOn) == 338);
static_assert(offsetof(FieldRec, Sync) == 372);
static_assert(offsetof(FieldRec, ChildCount) == 374);
static_assert(offsetof(FieldRec, ParentIndex) == 376);
static_assert(offsetof(FieldRec, FirstChild) == 378);
static_assert(offsetof(FieldRec, NextSibling) == 380);
static_assert(offsetof(FieldRec, PrevSibling) == 382);

}  // namespace cobparser

// The library's functions (C linkage). Item numbers run from 1 to the count
// that Fp_StartP sets; the parse number is always 1.
extern "C" {
// Version of the library.
using Fp_VersionFn = double (*)();
// Open the library; resets any earlier parse and error.
using Fp_InitFn = int16_t (*)();
// End all parses.
using Fp_EndPAllFn = int16_t (*)();
// Close the library.
using Fp_ExitFn = int16_t (*)();
// Parse the copybook at path; sets *count to its number of items.
using Fp_StartPFn = int16_t (*)(char* path, int32_t* count);
// Fetch item `item` into *rec.
using Fp_GetFldFn = int16_t (*)(cobparser::FieldRec* rec, int16_t item, int16_t parse);
// Store *rec as item `item`; a later Fp_GetFld returns it unchanged.
using Fp_RetFldFn = int16_t (*)(cobparser::FieldRec* rec, int16_t item, int16_t parse);
// Convert a fetched record in place (records come filled; nothing changes).
using Fp_CvrtFldFn = int16_t (*)(cobparser::FieldRec* rec, int16_t parse);
// Length of the last error text, 0 when there is none.
using Fp_GetErrMsgStrLenFn = int16_t (*)();
// Copy the last error text into buffer: exactly Fp_GetErrMsgStrLen() bytes,
// without a NUL (make the buffer one longer and zero it to get one).
using Fp_GetErrMsgStrFn = int16_t (*)(char* buffer);
// Open a regular file for reading by lines; returns a handle, -1 on failure.
// The other three functions accept -1 (at its end, nothing to read).
using hcOpenFileFn = int16_t (*)(char* path);
// Put the next line (without its line end) and a NUL into buffer100. A line
// of 100 characters or more fails: the buffer then holds its first 100
// characters and no NUL, and the line is passed over.
using hcLineInputFn = int16_t (*)(char* buffer100, int16_t handle);
// Non-zero when no line is left.
using hcFileEofFn = int16_t (*)(int16_t handle);
// Close the file.
using hcCloseFileFn = int16_t (*)(int16_t handle);
}
