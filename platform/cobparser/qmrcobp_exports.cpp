// The C functions of libQMRCOBP.so. One parse session and one table of open
// text files serve the whole process; the program calls from one thread.
#include <cstring>
#include <limits>
#include <type_traits>

#include "platform/cobparser/field_rec.h"
#include "platform/cobparser/line_reader.h"
#include "platform/cobparser/parse_session.h"

#define QMRCOBP_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr double kVersion = 1.0;

cobparser::ParseSession& session() {
  static cobparser::ParseSession s;
  return s;
}

cobparser::LineReaderTable& files() {
  static cobparser::LineReaderTable t;
  return t;
}

// Every exported function keeps C++ exceptions (out of memory) inside the library.
template <typename F>
int16_t guarded(F&& f, int16_t onFailure = cobparser::kStatusFileError) {
  try {
    return f();
  } catch (...) {
    session().setError("out of memory");
    return onFailure;
  }
}

}  // namespace

QMRCOBP_EXPORT double Fp_Version() { return kVersion; }
QMRCOBP_EXPORT int16_t Fp_Init() { return guarded([] { return session().init(); }); }
QMRCOBP_EXPORT int16_t Fp_EndPAll() { return guarded([] { return session().endAll(); }); }
QMRCOBP_EXPORT int16_t Fp_Exit() { return guarded([] { return session().init(); }); }

QMRCOBP_EXPORT int16_t Fp_StartP(char* path, int32_t* count) {
  return guarded([&] { return session().start(path, count); });
}

QMRCOBP_EXPORT int16_t Fp_GetFld(cobparser::FieldRec* rec, int16_t item, int16_t parse) {
  return guarded([&] { return session().getField(rec, item, parse); });
}

QMRCOBP_EXPORT int16_t Fp_RetFld(cobparser::FieldRec* rec, int16_t item, int16_t parse) {
  return guarded([&] { return session().returnField(rec, item, parse); });
}

QMRCOBP_EXPORT int16_t Fp_CvrtFld(cobparser::FieldRec* rec, int16_t parse) {
  return guarded([&] { return session().convertField(rec, parse); });
}

QMRCOBP_EXPORT int16_t Fp_GetErrMsgStrLen() {
  size_t n = session().errorText().size();
  return static_cast<int16_t>(std::min<size_t>(n, std::numeric_limits<int16_t>::max()));
}

QMRCOBP_EXPORT int16_t Fp_GetErrMsgStr(char* buffer) {
  if (!buffer) return cobparser::kStatusBadArgument;
  size_t n = static_cast<size_t>(Fp_GetErrMsgStrLen());
  // Exactly that many bytes: a caller that made the buffer as long as the
  // text, and no longer, is not overrun.
  std::memcpy(buffer, session().errorText().data(), n);
  return cobparser::kStatusOk;
}

QMRCOBP_EXPORT int16_t hcOpenFile(char* path) {
  return guarded([&] { return files().open(path); }, -1);
}

QMRCOBP_EXPORT int16_t hcLineInput(char* buffer100, int16_t handle) {
  return guarded([&] { return files().readLine(buffer100, handle); });
}

QMRCOBP_EXPORT int16_t hcFileEof(int16_t handle) { return files().atEnd(handle); }
QMRCOBP_EXPORT int16_t hcCloseFile(int16_t handle) { return files().close(handle); }

// The definitions must keep the types the program binds them with.
static_assert(std::is_same_v<decltype(&Fp_Version), Fp_VersionFn>);
static_assert(std::is_same_v<decltype(&Fp_Init), Fp_InitFn>);
static_assert(std::is_same_v<decltype(&Fp_EndPAll), Fp_EndPAllFn>);
static_assert(std::is_same_v<decltype(&Fp_Exit), Fp_ExitFn>);
static_assert(std::is_same_v<decltype(&Fp_StartP), Fp_StartPFn>);
static_assert(std::is_same_v<decltype(&Fp_GetFld), Fp_GetFldFn>);
static_assert(std::is_same_v<decltype(&Fp_RetFld), Fp_RetFldFn>);
static_assert(std::is_same_v<decltype(&Fp_CvrtFld), Fp_CvrtFldFn>);
static_assert(std::is_same_v<decltype(&Fp_GetErrMsgStrLen), Fp_GetErrMsgStrLenFn>);
static_assert(std::is_same_v<decltype(&Fp_GetErrMsgStr), Fp_GetErrMsgStrFn>);
static_assert(std::is_same_v<decltype(&hcOpenFile), hcOpenFileFn>);
static_assert(std::is_same_v<decltype(&hcLineInput), hcLineInputFn>);
static_assert(std::is_same_v<decltype(&hcFileEof), hcFileEofFn>);
static_assert(std::is_same_v<decltype(&hcCloseFile), hcCloseFileFn>);
