/*
 * Turns a PICTURE string into a Picture in two stages. expand breaks the text into runs of one
 * symbol with a count, and analysePicture then judges the runs as external floating point,
 * graphic, text, plain numeric or numeric edited, in that order. Symbols that do not fit end the
 * analysis with nullopt. Totals per symbol settle most questions; where the decimal point falls
 * depends on order, so the numeric part walks the runs.
 */
#include "platform/cobparser/picture.h"

#include <cctype>
#include <string>
#include <vector>

namespace cobparser {

namespace {

// One symbol of the string with its repeat count; CR and DB are one symbol
// ('C' and 'D' here).
struct Symbol {
  char c;
  int64_t count;
};

// Limit for one run. It is tested after each digit of a repeat count, so count * 10 stays far
// inside int64_t however many digits are written.
constexpr int64_t kMaxPositions = 1'000'000'000;
constexpr int kMaxDigits = 31;

// Upper-cases the text and merges neighbours, so "x(3)X" gives the single run {X, 4}. On false,
// out may hold the runs read so far.
bool expand(std::string_view text, std::vector<Symbol>& out) {
  size_t i = 0;
  while (i < text.size()) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    // These letters are read as a pair and take no repeat count: in "CR(2)" the parenthesis comes
    // up as a symbol of its own and is refused below.
    if (c == 'C' || c == 'D') {
      char second = i + 1 < text.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1]))) : '\0';
      if ((c == 'C' && second != 'R') || (c == 'D' && second != 'B')) return false;
      out.push_back({c, 1});
      i += 2;
      continue;
    }
    if (std::string_view("9XASVPZ*B0/,.+-$EGN").find(c) == std::string_view::npos) return false;
    int64_t count = 1;
    ++i;
    if (i < text.size() && text[i] == '(') {
      size_t close = text.find(')', i);
      if (close == std::string_view::npos || close == i + 1) return false;
      count = 0;
      for (size_t k = i + 1; k < close; ++k) {
        if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
        count = count * 10 + (text[k] - '0');
        if (count > kMaxPositions) return false;
      }
      if (count == 0) return false;
      i = close + 1;
    }
    // Merging makes 99 and 9(2) the same run, which the fixed positions tested in isExternalFloat
    // rely on.
    if (!out.empty() && out.back().c == c && c != 'C' && c != 'D') {
      out.back().count += count;
      if (out.back().count > kMaxPositions) return false;
    } else {
      out.push_back({c, count});
    }
  }
  return !out.empty();
}

// External floating point: a sign, a mantissa of 9s with one . or V, E, a
// sign and an exponent of 9s.
bool isExternalFloat(const std::vector<Symbol>& s) {
  size_t e = 0;
  while (e < s.size() && s[e].c != 'E') ++e;
  if (e == s.size() || s[e].count != 1) return false;
  if (s.front().c != '+' && s.front().c != '-') return false;
  if (s.front().count != 1) return false;
  int points = 0;
  bool digits = false;
  // A . and a V share one counter, so a mantissa may have either but not both.
  for (size_t k = 1; k < e; ++k) {
    if (s[k].c == '9') digits = true;
    else if (s[k].c == '.' || s[k].c == 'V') points += static_cast<int>(s[k].count);
    else return false;
  }
  if (!digits || points > 1) return false;
  if (e + 2 >= s.size() + 0 || e + 1 >= s.size()) return false;
  if ((s[e + 1].c != '+' && s[e + 1].c != '-') || s[e + 1].count != 1) return false;
  if (e + 3 != s.size() || s[e + 2].c != '9') return false;
  return true;
}

}  // namespace

std::optional<Picture> analysePicture(std::string_view text) {
  std::vector<Symbol> symbols;
  if (text.empty() || !expand(text, symbols)) return std::nullopt;

  Picture pic{};
  // Must come before the general checks, which refuse any E. "+9.99E+99" gives 9 positions.
  if (isExternalFloat(symbols)) {
    pic.category = PictureCategory::NumericEdited;
    for (const Symbol& s : symbols)
      if (s.c != 'V') pic.positions += s.count;
    return pic;
  }

  int64_t count[256] = {};
  for (const Symbol& s : symbols) count[static_cast<unsigned char>(s.c)] += s.count;
  auto n = [&](char c) { return count[static_cast<unsigned char>(c)]; };
  auto has = [&](char c) { return n(c) > 0; };

  if (has('E')) return std::nullopt;
  if (has('S') && (n('S') != 1 || symbols.front().c != 'S')) return std::nullopt;
  if (n('V') > 1 || n('.') > 1 || (has('V') && has('.'))) return std::nullopt;
  if (has('C') || has('D')) {  // CR or DB: once, at the end
    if (n('C') + n('D') != 1) return std::nullopt;
    char last = symbols.back().c;
    if (last != 'C' && last != 'D') return std::nullopt;
  }

  bool graphic = has('G') || has('N');
  bool text_ = has('X') || has('A');
  bool editing = has('Z') || has('*') || has(',') || has('.') || has('+') || has('-') || has('C') || has('D') ||
                 has('$');
  bool insertion = has('B') || has('0') || has('/');

  if (graphic) {
    // B is missing from this list because it is the insertion symbol allowed beside G and N; E was
    // refused above.
    for (char c : std::string_view("9XASVPZ*0/,.+-CD$")) if (has(c)) return std::nullopt;
    pic.category = PictureCategory::Graphic;
    pic.positions = n('G') + n('N') + n('B');
    return pic;
  }
  if (text_) {
    if (has('S') || has('V') || has('P') || editing) return std::nullopt;
    // "A(3)B" is alphabetic with 4 positions; "A(3)/" also has 4 but is alphanumeric.
    pic.category = (!has('X') && !has('9') && !has('0') && !has('/')) ? PictureCategory::Alphabetic
                                                                         : PictureCategory::Alphanumeric;
    pic.positions = n('X') + n('A') + n('9') + n('B') + n('0') + n('/');
    return pic;
  }

  // Numeric or numeric edited: walk the positions to find the decimal point.
  bool afterPoint = false;
  // Tells a P before the digits from one after them: 9PP has 3 integer digits, of which 1 is
  // stored.
  bool sawDigit = false;
  int64_t leadingP = 0;
  int64_t integer = 0, fraction = 0, stored = 0, digitSymbols = 0;
  for (const Symbol& s : symbols) {
    switch (s.c) {
      case 'V':
      case '.':
        afterPoint = true;
        break;
      case 'P':
        if (!afterPoint && !sawDigit) leadingP += s.count;
        else (afterPoint ? fraction : integer) += s.count;
        break;
      case '9':
      case 'Z':
      case '*':
        sawDigit = true;
        (afterPoint ? fraction : integer) += s.count;
        digitSymbols += s.count;
        if (s.c == '9') stored += s.count;
        break;
      default:
        break;
    }
  }
  // Leading P without V: the point lies left of them, every position is a fraction.
  if (leadingP > 0) {
    if (afterPoint && has('V')) fraction += leadingP;  // VPP9: P after V already counted
    else {
      // PP99 arrives with leadingP 2 and integer 2, and leaves with 4 fraction digits and no
      // integer digits.
      fraction += integer + leadingP;
      integer = 0;
    }
  }
  if (!editing && !insertion) {
    if (stored == 0) return std::nullopt;
    // P counts towards the limit, so 9(30)PP, with 32 digits, is refused though it stores 30.
    if (integer + fraction > kMaxDigits) return std::nullopt;
    pic.category = PictureCategory::Numeric;
    pic.storedDigits = static_cast<int>(stored);
    pic.integerDigits = static_cast<int>(integer);
    pic.fractionDigits = static_cast<int>(fraction);
    pic.isSigned = has('S');
    // S, V and P add no position: S9(5)V99 has 5 integer and 2 fraction digits and 7 positions.
    pic.positions = stored;
    return pic;
  }
  if (has('S')) return std::nullopt;
  // Floating + - $ strings also stand for digit positions; one of them is the sign.
  if (digitSymbols == 0 && n('+') + n('-') + n('$') < 2) return std::nullopt;
  pic.category = PictureCategory::NumericEdited;
  // CR and DB were counted as one symbol but take two characters: ZZ9.99CR has 8 positions. The
  // digit counts in pic stay 0 for an edited item.
  for (const Symbol& s : symbols) {
    if (s.c == 'V' || s.c == 'P') continue;
    pic.positions += (s.c == 'C' || s.c == 'D') ? 2 : s.count;
  }
  return pic;
}

}  // namespace cobparser
