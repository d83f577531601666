#pragma once
// What a PICTURE string says about an item: its category, its digit
// positions and the number of character positions it takes in DISPLAY form.
#include <cstdint>
#include <optional>
#include <string_view>

namespace cobparser {

enum class PictureCategory {
  Numeric,            // 9 S V P only
  Alphanumeric,       // X, A, 9 mixed, or with the insertion symbols B 0 /
  Alphabetic,         // A (and B)
  NumericEdited,      // 9 with Z * B 0 / , . + - CR DB $ (and external floating point)
  Graphic,            // G or N (and B)
};

struct Picture {
  PictureCategory category;
  int64_t positions = 0;   // character positions in DISPLAY form (graphic: characters)
  int storedDigits = 0;    // digit positions that take storage (the 9s)
  int integerDigits = 0;   // digit positions before the decimal point, scaling P included
  int fractionDigits = 0;  // digit positions after it, scaling P included
  bool isSigned = false;   // S
};

// nullopt when the string is not a valid PICTURE.
std::optional<Picture> analysePicture(std::string_view text);

}  // namespace cobparser
