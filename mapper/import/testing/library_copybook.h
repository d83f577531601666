#pragma once
// Tests' access to copybooks parsed by the real parser library: the text is
// written to a file, parsed by libQMRCOBP.so from the program folder and laid
// out by FD_CalcOffsets; the items are then fetched back as the import sees
// them.
#include <string>
#include <vector>

#include "platform/cobparser/cobparser_loader.h"
#include "platform/cobparser/field_rec.h"
#include "platform/dbengine/test_support.h"

namespace copybook::fixture {

class LibraryCopybook {
 public:
  LibraryCopybook();

  // Parses `text` without laying it out: the item count, -1 (and a failure
  // of the running test) when the library refuses it.
  int32_t Parse(const std::string& text);
  // Parses and lays out `text`; a failure fails the running test and gives no items.
  std::vector<cobparser::FieldRec> Load(const std::string& text);
  // The same for a file.
  std::vector<cobparser::FieldRec> LoadFile(const std::string& path);
  cobparser::ParserLibrary& library() { return library_; }

 private:
  std::string write(const std::string& text);

  cobparser::ParserLibrary library_;
  db::testing::TempDir dir_;
};

// The item of that name (the first one); fails the running test when there is none.
const cobparser::FieldRec& ItemNamed(const std::vector<cobparser::FieldRec>& items, const std::string& name);

}  // namespace copybook::fixture
