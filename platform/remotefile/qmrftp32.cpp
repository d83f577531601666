/*
 * Gives local-file versions of the library's C entry points. The open and save calls both run
 * through FileDialog, which checks the arguments, turns them into a request for the dialog service
 * and copies the chosen path back to the caller's buffer. HLCPutFile transfers nothing and tells
 * the user so.
 */
#include "platform/remotefile/qmrftp32.h"

#include <cstring>
#include <optional>
#include <string>

#include "platform/dialogs/dialog_service.h"

// Keeps the entry points visible to dlsym even when the build hides symbols by default.
#define QMRFTP32_EXPORT __attribute__((visibility("default")))

namespace {

std::string Text(const char* s) { return s != nullptr ? std::string(s) : std::string(); }

std::int16_t FileDialog(bool save, char* pathBuffer, std::int16_t bufferSize, const char* title,
                        const char* filter, std::int16_t filterLength, std::int16_t flags) {
  // Refused before a dialog appears; the casts to size_t below rely on both lengths not being
  // negative.
  if (pathBuffer == nullptr || bufferSize <= 0 || filterLength < 0) return kHlcBadArguments;
  std::string pairs = Text(filter);
  // The given length can only shorten the filter. A length beyond the text's end is ignored, so
  // nothing is read past its NUL.
  if (static_cast<std::size_t>(filterLength) < pairs.size()) pairs.resize(filterLength);

  dlg::FileDialogRequest request;
  request.title = Text(title);
  request.filter = dlg::FileFilterFromPairs(pairs);
  // For example, flags 4100 (0x1004) set mustExist only, and flags 6 (0x0006) set confirmOverwrite
  // only.
  request.mustExist = (flags & kOfnFileMustExist) != 0;
  request.confirmOverwrite = (flags & kOfnOverwritePrompt) != 0;
  // Like the system dialogs, start in the current folder.
  const std::optional<std::string> chosen =
      save ? dlg::Dialogs().SaveFileName(request) : dlg::Dialogs().OpenFileName(request);
  if (!chosen) return kHlcCancelled;
  // The closing NUL needs a byte too: with bufferSize 255, a path of 254 characters fits and one
  // of 255 does not.
  if (chosen->size() >= static_cast<std::size_t>(bufferSize)) {
    // A cut path would name another file: refuse it instead.
    dlg::Dialogs().MessageBox("The path " + *chosen + " is longer than " +
                                  std::to_string(bufferSize - 1) + " characters.",
                              request.title, dlg::Icon::Exclamation, dlg::Buttons::OK);
    return kHlcBufferTooSmall;
  }
  // The extra byte copies the NUL. This is the one write to the buffer, so with any other result
  // it keeps its old content.
  std::memcpy(pathBuffer, chosen->c_str(), chosen->size() + 1);
  return kHlcOk;
}

}  // namespace

extern "C" {

QMRFTP32_EXPORT std::int16_t HLCPreload() { return kHlcOk; }  // nothing to prepare locally

QMRFTP32_EXPORT std::int16_t HLCGetOpenFileName(char* pathBuffer, std::int16_t bufferSize,
                                                const char* title, const char* filter,
                                                std::int16_t filterLength, std::int16_t flags) {
  return FileDialog(false, pathBuffer, bufferSize, title, filter, filterLength, flags);
}

QMRFTP32_EXPORT std::int16_t HLCGetSaveFileName(char* pathBuffer, std::int16_t bufferSize,
                                                const char* title, const char* filter,
                                                std::int16_t filterLength, std::int16_t flags,
                                                std::int16_t* remote) {
  // Done ahead of the argument checks, so the flag is 0 even when the call is refused.
  if (remote != nullptr) *remote = 0;  // every target is a local file here
  return FileDialog(true, pathBuffer, bufferSize, title, filter, filterLength, flags);
}

QMRFTP32_EXPORT std::int16_t HLCPutFile(const char* path) {
  dlg::Dialogs().MessageBox("Transfer to the host is not available; " + Text(path) +
                                " stays a local file.",
                            "QMRFTP32", dlg::Icon::Exclamation, dlg::Buttons::OK);
  return kHlcNotAvailable;
}

}  // extern "C"
