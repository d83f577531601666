#pragma once
// The program's side of the remote-file library: libQMRFTP32.so is loaded by
// name from the program folder at the first call, and each of its functions is
// bound when it is first called. The names are the library's own.
#include <string>

namespace remotefile {

inline constexpr const char* kLibraryFile = "libQMRFTP32.so";
inline constexpr int kPathBufferSize = 255;
inline constexpr int kOpenFlags = 4100;  // the file must exist; read-only box hidden
inline constexpr int kSaveFlags = 6;     // read-only box hidden; ask before overwriting

// The results the library gives (0: a file was chosen or the call worked).
inline constexpr int kOk = 0;
inline constexpr int kNotLoaded = -2;  // the library or the function could not be bound

// The folder the library is loaded from: the program's own folder unless set
// (tests point it at the build's program folder). Setting it drops the bindings.
void SetLibraryFolder(const std::string& folder);
std::string LibraryFolder();

int HLCPreload();
// Open dialog; on 0 `path` is the chosen local file, otherwise it is emptied.
int HLCGetOpenFileName(std::string& path, const std::string& title, const std::string& filter,
                       int flags = kOpenFlags);
// Save dialog; `remote` is set to 0 before the call and to 1 by the library when
// the target is on the host (never on this platform).
int HLCGetSaveFileName(std::string& path, const std::string& title, const std::string& filter,
                       int flags, int& remote);
int HLCPutFile(const std::string& path);

}  // namespace remotefile
