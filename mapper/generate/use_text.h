#pragma once
// The text pieces of a USE statement script: remarks comments, quoted names,
// value literals, and the 8-bit form in which the script is written.
// Texts are held as UTF-8 while the script is built; lengths are counted in
// characters, not bytes.
#include <string>
#include <string_view>

// Line end of every line of the script.
inline constexpr std::string_view kCrLf = "\r\n";

// Appends the remarks as a comment: one line "/* ... */" for a short remark
// without line breaks, else a block of "* " lines. indent blanks of margin,
// at most 20 (a larger indent is lowered to 20 in place); 0 or less: none.
void glbl_AppendRemarksComment(std::string_view remarks, std::string& text, int& indent);

// Reserved-word switch of glbl_QuoteUseName.
enum : int { kCompareReservedWords = -1, kIgnoreReservedWords = 0 };

// The name as it stands in a USE statement: in double quotes when it holds a
// blank or (switch -1, at most 14 characters) is a reserved word in any case.
std::string glbl_QuoteUseName(std::string_view name, int reservedSwitch);

// The value as a literal of a USE statement: single-quoted unless it is a
// complete quoted or hexadecimal literal already.
std::string glbl_FormatUseLiteral(std::string_view value);

// Encloses text in quote characters, doubling each quote inside.
void AppendEnclosed(std::string& text, std::string_view value, char quote);

// True when value is a whole literal in quote characters: opening and closing
// quote, every quote inside doubled.
bool IsCompleteQuoted(std::string_view value, char quote);

// D(x): single-quoted unless it is a complete single-quoted literal already.
void AppendDatasetName(std::string& text, std::string_view value);

// Number of characters of a UTF-8 text.
std::size_t Utf8Length(std::string_view text);

// Appends the script's 8-bit form of a UTF-8 text: Latin-1, '?' for every
// character outside it and for bytes that are not UTF-8.
void AppendLatin1(std::string& out, std::string_view utf8);
