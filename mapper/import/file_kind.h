#pragma once
// What kind of definition a file holds, told by its first meaningful line.
// Plain C++: the messages around a failed read are the caller's.
#include <string>
#include <string_view>

enum FileKind : int {
  kFileUnknown = 0,
  kFileCopybook = 1,
  kFileSchemaReport = 2,     // full edition only
  kFileSubschemaReport = 3,  // full edition only
  kFileUseStatements = 4,
  kFileDbdSource = 5,
};

// A "*" in columns 1 to 7 makes a comment, unless it starts "*+".
bool IsKindCommentLine(std::string_view line);

// The kind one line that is no comment shows; kFileUnknown when it shows none.
// Schema and subschema reports are recognised only when `fullEdition`.
FileKind KindOfLine(std::string_view line, bool fullEdition);

struct DetectedKind {
  FileKind kind = kFileUnknown;
  bool readFailed = false;  // the file could not be opened or a line not read
};

// Reads the file through the text-file functions up to its first line that
// shows a kind. A read failure gives kFileUnknown with readFailed set.
// cobparser::LoadError passes through.
DetectedKind DetectFileKind(const std::string& path, bool fullEdition);
