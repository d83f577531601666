#pragma once
// The remote-file library QMRFTP32 as the program loads it by name: file open
// and save dialogs and the transfer of a written file to the host. On this
// platform it reaches local files only; its dialogs are the program's own file
// dialogs (through the dialog service), the remote flag always comes back 0, and
// host transfer is reported as not available.
//
// Texts are NUL-ended byte strings (UTF-8 here); integers are 16-bit.
#include <cstdint>

extern "C" {

// Results of the dialogs.
enum : std::int16_t {
  kHlcOk = 0,              // a file was chosen; the buffer holds its path
  kHlcCancelled = 1,       // the user cancelled
  kHlcBufferTooSmall = 2,  // the chosen path does not fit the buffer (the user is told)
  kHlcNotAvailable = 3,    // HLCPutFile: host transfer is not available (the user is told)
  kHlcBadArguments = -1,
};

// Open-dialog and save-dialog flags the callers pass.
enum : std::int16_t {
  kOfnOverwritePrompt = 0x0002,
  kOfnHideReadOnly = 0x0004,
  kOfnFileMustExist = 0x1000,
};

std::int16_t HLCPreload();
std::int16_t HLCGetOpenFileName(char* pathBuffer, std::int16_t bufferSize, const char* title,
                                const char* filter, std::int16_t filterLength,
                                std::int16_t flags);
std::int16_t HLCGetSaveFileName(char* pathBuffer, std::int16_t bufferSize, const char* title,
                                const char* filter, std::int16_t filterLength,
                                std::int16_t flags, std::int16_t* remote);
std::int16_t HLCPutFile(const char* path);

}  // extern "C"
