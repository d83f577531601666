#pragma once
// The state behind the library's Fp_ functions: the items of the one parse
// as FieldRec records, and the text of the last error.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cobparser/copybook_parser.h"
#include "platform/cobparser/field_rec.h"

namespace cobparser {

// Fills a record from a parsed item; item numbers in the record are 1-based.
FieldRec toFieldRec(const std::vector<Item>& items, size_t index);

class ParseSession {
 public:
  int16_t init();
  int16_t start(const char* path, int32_t* count);
  int16_t startFromText(std::string_view text, int32_t* count);
  int16_t getField(FieldRec* rec, int16_t item, int16_t parse);
  int16_t returnField(const FieldRec* rec, int16_t item, int16_t parse);
  int16_t convertField(FieldRec* rec, int16_t parse);
  int16_t endAll();

  const std::string& errorText() const { return error_; }
  void setError(std::string text) { error_ = std::move(text); }

 private:
  int16_t fail(int16_t status, std::string text);
  int16_t checkItem(const void* rec, int16_t item, int16_t parse);

  bool parsed_ = false;
  std::vector<FieldRec> records_;
  std::string error_;
};

}  // namespace cobparser
