#pragma once
// The start-up calls into the outside libraries; their results are not used.

// The remote file library's preload (restricted edition).
void PreloadRemoteFileLibrary();
// The copybook parser library's version.
void AskCopybookParserVersion();
