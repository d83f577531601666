/*
 * Builds the pieces of a USE statement script by appending to or returning UTF-8 strings. Names,
 * value literals and dataset names share one scheme: IsCompleteQuoted decides whether the text may
 * stand as it is, and AppendEnclosed wraps it otherwise, so quoting a result again leaves it
 * unchanged. Remarks take their own path, split into lines whose comment closers are broken up.
 * AppendLatin1 belongs after all of this, because Utf8Length, which picks the comment form and
 * limits the reserved-word check, counts correctly only on UTF-8.
 */
#include "mapper/generate/use_text.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "mapper/datatypes/data_types.h"

namespace {

constexpr int kMaxIndent = 20;
// Remarks of this many characters or more get a block comment.
constexpr std::size_t kBlockCommentLength = 70;
// Longer names are never compared with the reserved words.
constexpr std::size_t kMaxReservedWordLength = 14;

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// One line of a remark; a "*/" inside would end the comment early.
void AppendRemarkLine(std::string& text, std::string_view line) {
  std::size_t start = 0;
  for (std::size_t at = line.find("*/"); at != std::string_view::npos; at = line.find("*/", start)) {
    text.append(line.substr(start, at - start));
    text.append("* /");
    start = at + 2;
  }
  text.append(line.substr(start));
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

bool IsReservedInAnyCase(std::string_view name) {
  // Built once, on the first call. Both the list and the name go through UpperAscii, so the case
  // of either does not matter.
  static const std::unordered_set<std::string> upperWords = [] {
    std::unordered_set<std::string> words;
    for (const auto& word : g_ReservedWords()) words.insert(UpperAscii(word));
    return words;
  }();
  return upperWords.count(UpperAscii(name)) != 0;
}

bool IsCompleteHex(std::string_view value) {
  // The size test comes first so that the indexing below stays in range; four characters is the
  // shortest form, with one digit.
  if (value.size() < 4 || (value[0] != 'X' && value[0] != 'x') || value[1] != '\'' ||
      value.back() != '\'')
    return false;
  // The 3 covers X and both quotes: X'00FF' has 7 characters, which leaves the 4 digits from
  // position 2.
  const std::string_view digits = value.substr(2, value.size() - 3);
  return std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

void glbl_AppendRemarksComment(std::string_view remarks, std::string& text, int& indent) {
  if (indent > kMaxIndent) indent = kMaxIndent;
  if (remarks.empty()) return;
  // A negative indent must become 0 before the cast, or it would turn into a huge length.
  const std::string margin(indent > 0 ? static_cast<std::size_t>(indent) : 0, ' ');

  // A single break at the very end is enough to force the block form.
  const bool hasBreak = std::any_of(remarks.begin(), remarks.end(), IsLineBreak);
  if (!hasBreak && Utf8Length(remarks) < kBlockCommentLength) {
    text.append(margin).append("/* ");
    AppendRemarkLine(text, remarks);
    text.append(" */").append(kCrLf);
    return;
  }

  text.append(margin).append("/*").append(kCrLf);
  std::size_t pos = 0;
  while (pos < remarks.size()) {
    std::size_t end = pos;
    while (end < remarks.size() && !IsLineBreak(remarks[end])) ++end;
    if (end == remarks.size()) {
      // Text after the last line break.
      text.append(margin).append("* ");
      AppendRemarkLine(text, remarks.substr(pos));
      text.append(kCrLf);
      break;
    }
    // The blank after the asterisk also matters for safety of the comment: a line beginning with a
    // slash would otherwise close it.
    text.append(margin).append("* ");
    AppendRemarkLine(text, remarks.substr(pos, end - pos));
    text.append(kCrLf);
    // CR LF, LF and a lone CR each end one line.
    pos = end + ((remarks[end] == '\r' && end + 1 < remarks.size() && remarks[end + 1] == '\n') ? 2 : 1);
  }
  text.append(margin).append("*/").append(kCrLf);
}

bool IsCompleteQuoted(std::string_view value, char quote) {
  if (value.size() < 2 || value.front() != quote || value.back() != quote) return false;
  const std::string_view inner = value.substr(1, value.size() - 2);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    // Quotes inside must come in pairs; the second of a pair is skipped, so three in a row fail.
    if (inner[i] != quote) continue;
    if (i + 1 >= inner.size() || inner[i + 1] != quote) return false;
    ++i;
  }
  return true;
}

void AppendEnclosed(std::string& text, std::string_view value, char quote) {
  text.push_back(quote);
  for (char c : value) {
    if (c == quote) text.push_back(quote);
    text.push_back(c);
  }
  text.push_back(quote);
}

std::string glbl_QuoteUseName(std::string_view name, int reservedSwitch) {
  std::string result;
  if (name.empty()) return result;
  // A leading quote settles the matter here, whatever the switch says and whether or not there is
  // a blank.
  if (name.front() == '"') {
    if (IsCompleteQuoted(name, '"')) return std::string(name);
    AppendEnclosed(result, name, '"');
    return result;
  }
  const bool enclose = name.find(' ') != std::string_view::npos ||
                       (reservedSwitch == kCompareReservedWords &&
                        Utf8Length(name) <= kMaxReservedWordLength && IsReservedInAnyCase(name));
  if (!enclose) return std::string(name);
  AppendEnclosed(result, name, '"');
  return result;
}

std::string glbl_FormatUseLiteral(std::string_view value) {
  std::string result;
  if (value.empty()) return result;
  if (IsCompleteQuoted(value, '\'') || IsCompleteHex(value)) return std::string(value);
  AppendEnclosed(result, value, '\'');
  return result;
}

// Unlike glbl_FormatUseLiteral, an empty value gives two quotes here, not nothing.
void AppendDatasetName(std::string& text, std::string_view value) {
  if (IsCompleteQuoted(value, '\''))
    text.append(value);
  else
    AppendEnclosed(text, value, '\'');
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

void AppendLatin1(std::string& out, std::string_view utf8) {
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  while (i < n) {
    // Plain ASCII runs are copied as they are.
    std::size_t run = i;
    while (run < n && static_cast<unsigned char>(utf8[run]) < 0x80) ++run;
    out.append(utf8.substr(i, run - i));
    i = run;
    if (i >= n) break;

    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = 0;
    unsigned long code = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    }
    // Length 0 means a stray continuation byte or an impossible lead byte; the second test catches
    // a sequence cut off by the end of the text.
    bool valid = length != 0 && i + length <= n;
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      // C3 A9 starts with code 3 and gives 3 * 64 + 0x29 = 0xE9.
      code = (code << 6) | (next & 0x3F);
    }
    if (!valid) {
      out.push_back('?');
      // Only one byte is skipped, so a valid character right after the bad byte is still read.
      ++i;
      continue;
    }
    // Codes below 0x80 and forms longer than two bytes are refused even if the value would fit, as
    // they are overlong: C1 81 decodes to 0x41 but gives a question mark.
    out.push_back(code <= 0xFF && !(length > 2) && code >= 0x80 ? static_cast<char>(code) : '?');
    i += length;
  }
}
