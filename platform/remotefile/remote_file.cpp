/*
 * Loads the remote-file library with dlopen and passes calls on to it through function pointers,
 * turning std::string arguments into the C buffers and 16-bit lengths it expects. One process-wide
 * Binding holds the folder, the library handle and a slot for each function; Bind fills a slot on
 * first use. When loading or binding fails, the user is told and the caller gets kNotLoaded.
 * Nothing here locks the Binding, so calls from several threads need their own ordering.
 */
#include "platform/remotefile/remote_file.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/dialogs/dialog_service.h"

namespace remotefile {
namespace {

using PreloadFn = std::int16_t (*)();
using OpenFn = std::int16_t (*)(char*, std::int16_t, const char*, const char*, std::int16_t,
                                std::int16_t);
using SaveFn = std::int16_t (*)(char*, std::int16_t, const char*, const char*, std::int16_t,
                                std::int16_t, std::int16_t*);
using PutFn = std::int16_t (*)(const char*);

// The pointers are valid only while handle stays open, so they must be cleared together with it.
struct Binding {
  std::string folder;  // empty: the program's folder
  void* handle = nullptr;
  PreloadFn preload = nullptr;
  OpenFn open = nullptr;
  SaveFn save = nullptr;
  PutFn put = nullptr;
};

Binding& State() {
  static Binding binding;
  return binding;
}

std::string ExecutableFolder() {
  char buffer[PATH_MAX];
  // readlink adds no closing NUL, so the string below is built from the returned count. A failure
  // falls back to the current folder.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  const std::string exe(buffer, static_cast<std::size_t>(n));
  const auto slash = exe.rfind('/');
  return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
}

void TellNotLoaded(const std::string& what, const std::string& why) {
  dlg::Dialogs().MessageBox("The remote file library " + what + " cannot be used: " + why + ".",
                            "QMRFTP32", dlg::Icon::Exclamation, dlg::Buttons::OK);
}

// Binds `name` at its first call; the library itself is loaded by the first binding.
template <typename Fn>
Fn Bind(Fn& slot, const char* name) {
  // Only success is remembered. After a failure the slot stays null, so the next call tries again
  // and tells the user again.
  if (slot != nullptr) return slot;
  Binding& b = State();
  const std::string path = LibraryFolder() + "/" + kLibraryFile;
  if (b.handle == nullptr) {
    // An absolute path: the library is never searched for elsewhere.
    b.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (b.handle == nullptr) {
      // Read straight after dlopen, since another dl call could replace the text; it may also be
      // null.
      const char* why = dlerror();
      TellNotLoaded(path, why != nullptr ? why : "unknown error");
      return nullptr;
    }
  }
  // A missing function leaves the library loaded, so its other functions can still be bound.
  slot = reinterpret_cast<Fn>(dlsym(b.handle, name));
  if (slot == nullptr) TellNotLoaded(path, std::string("it has no function ") + name);
  return slot;
}

// Caps the length at 32767. A plain cast of 32768 would turn negative, and the library refuses
// negative filter lengths.
std::int16_t Short(std::size_t n) {
  return static_cast<std::int16_t>(n > INT16_MAX ? INT16_MAX : n);
}

int FileDialog(bool save, std::string& path, const std::string& title, const std::string& filter,
               int flags, int* remote) {
  // Cleared first, so that each way out other than kOk leaves an empty path.
  path.clear();
  // The buffer has 256 bytes but the library is told 255, so the last byte stays NUL if the
  // library keeps to its limit.
  std::vector<char> buffer(kPathBufferSize + 1, '\0');  // room for the closing NUL
  std::int16_t remoteFlag = 0;
  std::int16_t result = kNotLoaded;
  if (save) {
    SaveFn fn = Bind(State().save, "HLCGetSaveFileName");
    if (fn == nullptr) return kNotLoaded;
    result = fn(buffer.data(), kPathBufferSize, title.c_str(), filter.c_str(), Short(filter.size()),
                static_cast<std::int16_t>(flags), &remoteFlag);
    *remote = remoteFlag;
  } else {
    OpenFn fn = Bind(State().open, "HLCGetOpenFileName");
    if (fn == nullptr) return kNotLoaded;
    result = fn(buffer.data(), kPathBufferSize, title.c_str(), filter.c_str(), Short(filter.size()),
                static_cast<std::int16_t>(flags));
  }
  if (result == kOk) path.assign(buffer.data());  // up to the first NUL
  return result;
}

}  // namespace

void SetLibraryFolder(const std::string& folder) {
  Binding& b = State();
  // The old function pointers dangle once the library is closed, so the whole Binding is reset
  // before the new folder is stored.
  if (b.handle != nullptr) dlclose(b.handle);
  b = Binding{};
  b.folder = folder;
}

std::string LibraryFolder() {
  const Binding& b = State();
  return b.folder.empty() ? ExecutableFolder() : b.folder;
}

int HLCPreload() {
  PreloadFn fn = Bind(State().preload, "HLCPreload");
  return fn != nullptr ? fn() : kNotLoaded;
}

int HLCGetOpenFileName(std::string& path, const std::string& title, const std::string& filter,
                       int flags) {
  // The null remote is never dereferenced, because only the save branch writes through it.
  return FileDialog(false, path, title, filter, flags, nullptr);
}

int HLCGetSaveFileName(std::string& path, const std::string& title, const std::string& filter,
                       int flags, int& remote) {
  // Set here because FileDialog returns without writing it when the function cannot be bound.
  remote = 0;
  return FileDialog(true, path, title, filter, flags, &remote);
}

int HLCPutFile(const std::string& path) {
  PutFn fn = Bind(State().put, "HLCPutFile");
  return fn != nullptr ? fn(path.c_str()) : kNotLoaded;
}

}  // namespace remotefile
