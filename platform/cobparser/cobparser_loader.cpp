/*
 * Loads the parser's shared library at run time and forwards calls to the functions it exports.
 * The wrappers go through bind, which opens the library on first use, looks the function up by
 * name and keeps the pointer in that function's slot, so creating a ParserLibrary loads nothing
 * yet. program() hands out one shared instance, and SetProgramFolder chooses the folder it loads
 * from.
 */
#include "platform/cobparser/cobparser_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <memory>

namespace cobparser {

std::string programFolder() {
  char buffer[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  // readlink adds no terminating zero, so the string is built from the returned count.
  std::string path(buffer, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  // "/opt/app/run" gives "/opt/app", and "/run" gives "/" rather than an empty string.
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

ParserLibrary::ParserLibrary(std::string folder) : folder_(folder.empty() ? programFolder() : std::move(folder)) {}

ParserLibrary::~ParserLibrary() {
  if (handle_) ::dlclose(handle_);
}

namespace {
std::unique_ptr<ParserLibrary>& ProgramLibrary() {
  // Created on the first call, so it does not depend on the order in which other static objects
  // are set up.
  static std::unique_ptr<ParserLibrary> library;
  return library;
}
}  // namespace

ParserLibrary& ParserLibrary::program() {
  std::unique_ptr<ParserLibrary>& library = ProgramLibrary();
  if (!library) library = std::make_unique<ParserLibrary>();
  return *library;
}

void ParserLibrary::SetProgramFolder(const std::string& folder) {
  std::unique_ptr<ParserLibrary>& library = ProgramLibrary();
  const std::string wanted = folder.empty() ? programFolder() : folder;
  // The same folder keeps the loaded library. A different one destroys the old instance, so
  // references obtained earlier from program() must not be used afterwards.
  if (library && library->folder_ == wanted) return;
  library = std::make_unique<ParserLibrary>(wanted);
}

std::string ParserLibrary::path() const { return folder_ + "/" + kLibraryFileName; }

template <typename Fn>
Fn ParserLibrary::bind(Fn& slot, const char* name) {
  // The lock covers loading and lookup only; the library function itself is called after bind has
  // returned.
  std::lock_guard<std::mutex> lock(mutex_);
  if (slot) return slot;
  if (!handle_) {
    // RTLD_NOW makes an unresolved symbol fail here instead of in some later call. After a failure
    // handle_ stays null, so the next call tries again.
    handle_ = ::dlopen(path().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      const char* reason = ::dlerror();
      throw LoadError(std::string("The library ") + kLibraryFileName + " cannot be loaded: " +
                      (reason ? reason : "unknown reason"));
    }
  }
  ::dlerror();
  // The old error text was cleared just before, so what dlerror returns below belongs to this
  // lookup.
  void* symbol = ::dlsym(handle_, name);
  if (!symbol) {
    const char* reason = ::dlerror();
    throw LoadError(std::string("The function ") + name + " cannot be found in the library " + kLibraryFileName +
                    ": " + (reason ? reason : "unknown reason"));
  }
  slot = reinterpret_cast<Fn>(symbol);
  return slot;
}

double ParserLibrary::Fp_Version() { return bind(version_, "Fp_Version")(); }
int16_t ParserLibrary::Fp_Init() { return bind(init_, "Fp_Init")(); }
int16_t ParserLibrary::Fp_EndPAll() { return bind(endPAll_, "Fp_EndPAll")(); }
int16_t ParserLibrary::Fp_Exit() { return bind(exit_, "Fp_Exit")(); }
int16_t ParserLibrary::Fp_StartP(char* path, int32_t* count) { return bind(startP_, "Fp_StartP")(path, count); }
int16_t ParserLibrary::Fp_GetFld(FieldRec* rec, int16_t item, int16_t parse) {
  return bind(getFld_, "Fp_GetFld")(rec, item, parse);
}
int16_t ParserLibrary::Fp_RetFld(FieldRec* rec, int16_t item, int16_t parse) {
  return bind(retFld_, "Fp_RetFld")(rec, item, parse);
}
int16_t ParserLibrary::Fp_CvrtFld(FieldRec* rec, int16_t parse) { return bind(cvrtFld_, "Fp_CvrtFld")(rec, parse); }
int16_t ParserLibrary::Fp_GetErrMsgStrLen() { return bind(errLen_, "Fp_GetErrMsgStrLen")(); }
int16_t ParserLibrary::Fp_GetErrMsgStr(char* buffer) { return bind(errStr_, "Fp_GetErrMsgStr")(buffer); }
std::string ParserLibrary::LastErrorText() {
  int16_t n = Fp_GetErrMsgStrLen();
  if (n <= 0) return {};
  // Fp_GetErrMsgStr is told no buffer size, so the length has to be fetched first and the string
  // sized to it.
  std::string text(static_cast<size_t>(n), '\0');
  if (Fp_GetErrMsgStr(text.data()) != kStatusOk) return {};
  return text;
}

int16_t ParserLibrary::hcOpenFile(char* path) { return bind(openFile_, "hcOpenFile")(path); }
int16_t ParserLibrary::hcLineInput(char* buffer100, int16_t handle) {
  return bind(lineInput_, "hcLineInput")(buffer100, handle);
}
int16_t ParserLibrary::hcFileEof(int16_t handle) { return bind(fileEof_, "hcFileEof")(handle); }
int16_t ParserLibrary::hcCloseFile(int16_t handle) { return bind(closeFile_, "hcCloseFile")(handle); }

}  // namespace cobparser
