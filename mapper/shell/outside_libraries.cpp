#include "mapper/shell/outside_libraries.h"

void PreloadRemoteFileLibrary() {}
void AskCopybookParserVersion() {}
