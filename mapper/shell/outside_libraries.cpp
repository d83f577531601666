#include "mapper/shell/outside_libraries.h"

#include "platform/cobparser/cobparser_loader.h"
#include "platform/remotefile/remote_file.h"

void PreloadRemoteFileLibrary() { (void)remotefile::HLCPreload(); }

void AskCopybookParserVersion() {
  // Only asked to load the library early; a missing library is reported by
  // the import that needs it, not at start-up.
  try {
    (void)cobparser::ParserLibrary::program().Fp_Version();
  } catch (const cobparser::LoadError&) {
  }
}
