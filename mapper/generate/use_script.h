#pragma once
// The USE statement script of one Data Catalog: for each table that is not
// reference-only a DROP TABLE line, a USE TABLE statement with its column list
// and record arrays, then its index statements.
#include <functional>
#include <string>
#include <string_view>

#include "mapper/generate/use_source.h"
#include "platform/grid/grid_model.h"

// The values of the Data Catalogs row the script is made for.
struct UseCatalog {
  std::string catalogType;  // column 2
  std::string dbaseId;      // column 3
  std::string remarks;      // column 4
};
// Reads them from a Data Catalogs grid row.
UseCatalog UseCatalogFromGrid(const grid::GridModel& catalogs, int row);

// Receives the script in pieces, already in its 8-bit form.
class UseOutput {
 public:
  virtual ~UseOutput() = default;
  // False when the bytes could not be written; message tells why.
  virtual bool Write(std::string_view bytes, std::string* message) = 0;
};

// What the run shows while it works; each may be left empty.
struct UseRunHooks {
  std::function<void(const std::string&)> showStatus;
  // A table has more rows than kUseColumnCap; the command warns (W0001).
  std::function<void(const std::string& tableName)> columnCapExceeded;
};

// Rows of a table's column list beyond this are not generated (W0001).
inline constexpr int kUseColumnCap = 5000;

// The text of W0001 for a table.
std::string ColumnCapMessage(const std::string& tableName);

struct UseRunError {
  enum class Kind { None, Read, Write } kind = Kind::None;
  std::string message;  // the system's message
  std::string path;     // the repository (Read) or nothing (Write: the caller knows)
  explicit operator bool() const { return kind != Kind::None; }
};

// Generates the script into out. False when a read or a write failed (error
// says which); what was written up to then stays written.
bool glbl_GenerateUseScript(const UseCatalog& catalog, UseSource& source, UseOutput& out,
                            const UseRunHooks& hooks, UseRunError* error);
