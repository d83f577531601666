/*
 * Turns copybook text into field records through the parser library, for tests to inspect. Text is
 * written to the fixture's directory, parseFile has the library parse that file and return the
 * item count, FD_CalcOffsets runs on the parsed items, and each record is then fetched by number.
 * The library object holds the parse between these steps, so they depend on their order.
 */
#include "mapper/import/testing/library_copybook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "mapper/import/copybook_layout.h"

namespace copybook::fixture {

LibraryCopybook::LibraryCopybook() : library_(std::getenv("QMR_PROGRAM_DIR")) {}

namespace {

int32_t parseFile(cobparser::ParserLibrary& library, const std::string& path) {
  EXPECT_EQ(library.Fp_Init(), cobparser::kStatusOk);
  std::string name = path;
  int32_t count = 0;
  if (library.Fp_StartP(name.data(), &count) == cobparser::kStatusOk) return count;
  ADD_FAILURE() << "the library refuses " << path << ": " << library.LastErrorText();
  return -1;
}

}  // namespace

// Each call reuses one file name, so new text replaces the old. The temporary stream closes at the
// end of its statement, before the parser opens the file.
std::string LibraryCopybook::write(const std::string& text) {
  const std::string path = dir_.File("copybook.fd");
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

int32_t LibraryCopybook::Parse(const std::string& text) { return parseFile(library_, write(text)); }

std::vector<cobparser::FieldRec> LibraryCopybook::Load(const std::string& text) { return LoadFile(write(text)); }

std::vector<cobparser::FieldRec> LibraryCopybook::LoadFile(const std::string& path) {
  const int32_t count = parseFile(library_, path);
  if (count < 0) return {};
  std::string error;
  if (int status = FD_CalcOffsets(library_, count, error)) {
    ADD_FAILURE() << "FD_CalcOffsets: " << status << " " << error;
    return {};
  }
  std::vector<cobparser::FieldRec> items(static_cast<size_t>(count));
  // The library numbers items from 1, the vector from 0: item 1 lands in items[0].
  for (int k = 1; k <= count; ++k) EXPECT_EQ(library_.Fp_GetFld(&items[k - 1], static_cast<int16_t>(k), 1), 0);
  return items;
}

const cobparser::FieldRec& ItemNamed(const std::vector<cobparser::FieldRec>& items, const std::string& name) {
  for (const cobparser::FieldRec& item : items)
    if (std::strncmp(item.Name, name.c_str(), sizeof item.Name) == 0) return item;
  ADD_FAILURE() << "no item " << name;
  // Static, so the returned reference stays valid after the call.
  static const cobparser::FieldRec none{};
  return none;
}

}  // namespace copybook::fixture
