#pragma once
// The program's side of the copybook-parser library: loads libQMRCOBP.so from
// the program's own folder when a function is first called and binds each
// function at its first call. When the library or a function cannot be
// loaded, the call throws LoadError with the library's name and the system's
// reason, for the caller to show.
#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/cobparser/field_rec.h"

namespace cobparser {

inline constexpr const char* kLibraryFileName = "libQMRCOBP.so";

class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The folder of the running program (of /proc/self/exe).
std::string programFolder();

class ParserLibrary {
 public:
  // The library in `folder`; the program's folder when empty.
  explicit ParserLibrary(std::string folder = {});
  ~ParserLibrary();
  ParserLibrary(const ParserLibrary&) = delete;
  ParserLibrary& operator=(const ParserLibrary&) = delete;

  // The library shared by the whole program: the one beside the program
  // unless another folder was set (tests point it at the build's program
  // folder). Setting a new folder drops the bindings; call it before the
  // library is used.
  static ParserLibrary& program();
  static void SetProgramFolder(const std::string& folder);

  std::string path() const;

  double Fp_Version();
  int16_t Fp_Init();
  int16_t Fp_EndPAll();
  int16_t Fp_Exit();
  int16_t Fp_StartP(char* path, int32_t* count);
  int16_t Fp_GetFld(FieldRec* rec, int16_t item, int16_t parse);
  int16_t Fp_RetFld(FieldRec* rec, int16_t item, int16_t parse);
  int16_t Fp_CvrtFld(FieldRec* rec, int16_t parse);
  int16_t Fp_GetErrMsgStrLen();
  int16_t Fp_GetErrMsgStr(char* buffer);
  // The library's last error text through the two functions above; "" when
  // it has none.
  std::string LastErrorText();
  int16_t hcOpenFile(char* path);
  int16_t hcLineInput(char* buffer100, int16_t handle);
  int16_t hcFileEof(int16_t handle);
  int16_t hcCloseFile(int16_t handle);

 private:
  template <typename Fn>
  Fn bind(Fn& slot, const char* name);

  std::string folder_;
  std::mutex mutex_;
  void* handle_ = nullptr;
  Fp_VersionFn version_ = nullptr;
  Fp_InitFn init_ = nullptr;
  Fp_EndPAllFn endPAll_ = nullptr;
  Fp_ExitFn exit_ = nullptr;
  Fp_StartPFn startP_ = nullptr;
  Fp_GetFldFn getFld_ = nullptr;
  Fp_RetFldFn retFld_ = nullptr;
  Fp_CvrtFldFn cvrtFld_ = nullptr;
  Fp_GetErrMsgStrLenFn errLen_ = nullptr;
  Fp_GetErrMsgStrFn errStr_ = nullptr;
  hcOpenFileFn openFile_ = nullptr;
  hcLineInputFn lineInput_ = nullptr;
  hcFileEofFn fileEof_ = nullptr;
  hcCloseFileFn closeFile_ = nullptr;
};

}  // namespace cobparser
