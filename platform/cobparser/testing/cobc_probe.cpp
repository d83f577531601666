/*
 * Wraps a copybook in small COBOL programs, hands them to cobc through the shell and reads the
 * results back as text. CobcSymbols only has the syntax checked and parses the symbol listing.
 * CobcItemLayout builds on that list: it generates statements that print the offset and length of
 * the items, compiles and runs them, and matches the output to the items by index. The work files
 * have fixed names in the caller's directory, so calls that share a directory overwrite each
 * other's files.
 */
#include "platform/cobparser/testing/cobc_probe.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/dbengine/test_support.h"

namespace cobparser::probe {

namespace fs = std::filesystem;

namespace {

// Also serves as the record name in CobcItemLayout for items that have no level 01 or 77 above
// them.
constexpr char kWrapper[] = "PROBE-WRAPPER";

void writeProgram(const fs::path& source, const std::string& data, bool wrap, const std::string& procedure) {
  std::ofstream out(source, std::ios::binary);
  out << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. PROBE.\n       DATA DIVISION.\n"
         "       WORKING-STORAGE SECTION.\n";
  if (wrap) out << "       01  " << kWrapper << ".\n";
  // The newline after the data is needed because a copybook may end without one. The procedure
  // text must bring its own line ends.
  out << data << "\n       PROCEDURE DIVISION.\n" << procedure << "           GOBACK.\n";
}

// Runs a shell command with its output in `log`; true when it exits with 0.
bool run(const std::string& command, const fs::path& log, std::string* error) {
  // The redirection order sends both standard output and error output to the log, so the
  // compiler's messages can be returned in error.
  const std::string full = command + " > '" + log.string() + "' 2>&1";
  if (std::system(full.c_str()) == 0) return true;
  if (error) *error = command + "\n" + db::testing::ReadBytes(log.string());
  return false;
}

// Both compilations go through here, so the listing and the running program follow the same
// dialect and tab width.
std::string cobc(const std::string& arguments) { return "cobc -std=ibm -ftab-width=1 " + arguments; }

// Fillers renamed FZnnnn, six characters like FILLER, so that no column moves.
std::string nameFillers(const std::string& copybook) {
  static const std::regex filler(R"(\bFILLER\b)", std::regex::icase);
  std::string out;
  int n = 0;
  auto begin = std::sregex_iterator(copybook.begin(), copybook.end(), filler);
  size_t last = 0;
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    char name[8];
    // The first filler becomes FZ0001. The remainder keeps the number at four digits, so the name
    // and its terminator fit the buffer.
    std::snprintf(name, sizeof name, "FZ%04d", ++n % 10000);
    out.append(copybook, last, static_cast<size_t>(it->position()) - last);
    out += name;
    last = static_cast<size_t>(it->position() + it->length());
  }
  out.append(copybook, last, std::string::npos);
  return out;
}

// Must accept exactly the shape nameFillers writes, or renamed fillers would show up under their
// FZ names.
bool isRenamedFiller(const std::string& name) {
  return name.size() == 6 && name.rfind("FZ", 0) == 0 &&
         std::all_of(name.begin() + 2, name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A statement in area B, broken between words before column 73.
void statement(std::string& out, const std::vector<std::string>& words) {
  std::string line = "           ";
  for (const std::string& w : words) {
    // The length test on 11 keeps the first word on the opening line whatever its size. Words are
    // not split, so a break falls between two of them and the next line starts deeper.
    if (line.size() > 11 && line.size() + 1 + w.size() > 72) {
      out += line + "\n";
      line = "               ";
    }
    if (line.back() != ' ') line += ' ';
    line += w;
  }
  out += line + "\n";
}

}  // namespace

bool CobcInstalled() { return std::system("command -v cobc > /dev/null 2>&1") == 0; }

std::vector<CobcSymbol> CobcSymbols(const std::string& copybook, bool wrap, const fs::path& dir, std::string* error) {
  const fs::path source = dir / "symbols.cob", listing = dir / "symbols.lst";
  writeProgram(source, copybook, wrap, "");
  if (!run(cobc("-fsyntax-only --tsymbols -t '" + listing.string() + "' '" + source.string() + "'"),
           dir / "symbols.log", error))
    return {};
  std::vector<CobcSymbol> symbols;
  std::istringstream lines(db::testing::ReadBytes(listing.string()));
  std::string line;
  bool inTable = false;
  while (std::getline(lines, line)) {
    if (line.rfind("SIZE  TYPE", 0) == 0) inTable = true;
    // The length test comes first so that line[5] exists. The search result 5 means five digits
    // followed by something else.
    const bool sized = line.size() > 27 && line[5] == ' ' &&
                       line.find_first_not_of("0123456789") == 5;  // "00040 GROUP   01  NAME"
    if (!inTable || !sized) continue;
    std::istringstream fields(line);
    CobcSymbol s;
    std::string type;
    fields >> s.size >> type >> s.level >> s.name;
    if (!s.name.empty() && s.name.back() == ',') s.name.pop_back();  // "NAME, REDEFINES OTHER"
    s.occurs = line.find(" OCCURS ") != std::string::npos;
    symbols.push_back(s);
  }
  // The wrapper is written ahead of the copybook, so it is the first symbol listed.
  if (wrap && !symbols.empty()) symbols.erase(symbols.begin());
  return symbols;
}

std::vector<CobcItem> CobcItemLayout(const std::string& copybook, bool wrap, const fs::path& dir,
                                     std::string& error) {
  // Renaming comes before both compilations, so the names in the listing are those the probe
  // program can refer to.
  const std::string data = nameFillers(copybook);
  std::vector<CobcSymbol> symbols = CobcSymbols(data, wrap, dir, &error);
  if (symbols.empty()) return {};

  // Each item's qualified name with one subscript per OCCURS around it, and its record.
  std::vector<CobcItem> items;
  // A stack of indexes into symbols, outermost first. After 01 A, 05 B, 10 C, a 05 D removes C and
  // B and leaves D under A.
  std::vector<size_t> open;  // the item and the groups around it
  std::string procedure;
  for (size_t k = 0; k < symbols.size(); ++k) {
    const CobcSymbol& s = symbols[k];
    if (s.level == 66) continue;
    // Level 77 needs this clearing: its number is higher than that of an open group, so the loop
    // below would leave it nested there.
    if (s.level == 77 || s.level == 1) open.clear();
    while (!open.empty() && symbols[open.back()].level >= s.level) open.pop_back();
    open.push_back(k);
    // FILLER here is an entry written without a name, since written fillers were renamed. Such an
    // item and everything beneath it keep offset and length -1.
    const bool addressable =
        std::none_of(open.begin(), open.end(), [&](size_t o) { return symbols[o].name == "FILLER"; });
    items.push_back({s.level, isRenamedFiller(s.name) ? "FILLER" : s.name, -1, -1});
    if (!addressable) continue;

    std::vector<std::string> reference;
    int subscripts = 0;
    // Qualifies from the item outwards, as in "C OF B OF A". The item's own OCCURS counts as well,
    // so with two levels of OCCURS the reference ends in "(1 1)", the first occurrence.
    for (auto o = open.rbegin(); o != open.rend(); ++o) {
      if (!reference.empty()) reference.push_back("OF");
      reference.push_back(symbols[*o].name);
      if (symbols[*o].occurs) ++subscripts;
    }
    if (subscripts > 0) {
      std::string ones = "(1";
      for (int i = 1; i < subscripts; ++i) ones += " 1";
      reference.push_back(ones + ")");
    }
    const CobcSymbol& outer = symbols[open.front()];
    // The wrapper name exists in the program only when wrap is true, so items without a record
    // need that setting.
    const std::string record = outer.level == 1 || outer.level == 77 ? outer.name : kWrapper;
    std::vector<std::string> set = {"SET", "PROBE-ADDR", "TO", "ADDRESS", "OF"};
    set.insert(set.end(), reference.begin(), reference.end());
    std::vector<std::string> length = {"COMPUTE", "PROBE-OUT", "=", "FUNCTION", "BYTE-LENGTH", "("};
    length.insert(length.end(), reference.begin(), reference.end());
    length.push_back(")");
    // Offset first, then length, both through PROBE-OUT; the reading loop at the end depends on
    // this order.
    statement(procedure, {"SET", "PROBE-BASE", "TO", "ADDRESS", "OF", record});
    statement(procedure, set);
    statement(procedure, {"COMPUTE", "PROBE-OUT", "=", "PROBE-ADDR-N", "-", "PROBE-BASE-N"});
    // The tag is the item's index in items. Its trailing blank keeps the index apart from a minus
    // sign when the line is read back.
    const std::string tag = "'" + std::to_string(items.size() - 1) + " '";
    statement(procedure, {"DISPLAY", tag, "PROBE-OUT"});
    statement(procedure, length);
    statement(procedure, {"DISPLAY", tag, "PROBE-OUT"});
  }

  // Redefining the pointers as binary numbers allows the subtraction of addresses. These level 01
  // entries follow the copybook, so they close its last group and move none of its items.
  const std::string probe =
      data +
      "\n       01  PROBE-BASE USAGE POINTER.\n"
      "       01  PROBE-BASE-N REDEFINES PROBE-BASE PIC S9(18) COMP-5.\n"
      "       01  PROBE-ADDR USAGE POINTER.\n"
      "       01  PROBE-ADDR-N REDEFINES PROBE-ADDR PIC S9(18) COMP-5.\n"
      "       01  PROBE-OUT PIC -9(18).\n";
  const fs::path source = dir / "probe.cob", program = dir / "probe", output = dir / "probe.out";
  writeProgram(source, probe, wrap, procedure);
  if (!run(cobc("-x -o '" + program.string() + "' '" + source.string() + "'"), dir / "probe.log", &error) ||
      !run("'" + program.string() + "'", output, &error))
    return {};
  // Two lines per addressable item: "k offset", then "k length".
  std::istringstream lines(db::testing::ReadBytes(output.string()));
  size_t index;
  long offset, length;
  // Both lines of a pair carry the same index, so reading it twice into one variable loses
  // nothing. Items without output keep -1.
  while (lines >> index >> offset >> index >> length) {
    if (index >= items.size()) break;
    items[index].offset = offset;
    items[index].length = length;
  }
  return items;
}

}  // namespace cobparser::probe
