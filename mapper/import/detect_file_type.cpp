/*
 * Returns the kind DetectFileKind finds for this edition, after showing the read error if reading
 * failed.
 */
#include "mapper/import/detect_file_type.h"

#include "mapper/edition.h"
#include "mapper/import/file_kind.h"
#include "mapper/import/import_dialogs.h"

int glbl_DetectFileType(const std::string& path) {
  const DetectedKind detected = DetectFileKind(path, edition::kFull);
  if (detected.readFailed) ShowFileReadError(path);
  return detected.kind;
}
