/*
 * Builds grids from short lists of cells and plays both ends of a generator run in memory. A test
 * fills a MemorySource through its lower-case accessors; the generator's reads then go through
 * Give, which hands out a counted copy of the stored grid. StringOutput gathers the script's bytes
 * and can be told to fail. Generate ties them together and checks that every copy was released.
 */
#include "mapper/generate/test_grids.h"

#include <gtest/gtest.h>

namespace {
constexpr int kCols = 20;

}  // namespace

// Widens a narrower grid first, then adds the row at the end; in a grid with no rows it becomes
// row 1.
void AppendRow(grid::GridModel& grid, Cells cells) {
  if (grid.MaxCols() < kCols) grid.SetMaxCols(kCols);
  grid.SetMaxRows(grid.MaxRows() + 1);
  for (const auto& [col, text] : cells) grid.setCell(grid.MaxRows(), col, text);
}

std::unique_ptr<grid::GridModel> MakeGrid(std::initializer_list<Cells> rows) {
  auto grid = std::make_unique<grid::GridModel>(0, kCols);
  for (const auto& row : rows) AppendRow(*grid, row);
  return grid;
}

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const auto& line : lines) text.append(line).append("\r\n");
  return text;
}

// Both loops start at 0 and include the last index, so row 0 and column 0 are copied too.
static std::unique_ptr<grid::GridModel> CopyOf(const grid::GridModel& from) {
  auto copy = std::make_unique<grid::GridModel>(from.MaxRows(), from.MaxCols());
  for (int row = 0; row <= from.MaxRows(); ++row)
    for (int col = 0; col <= from.MaxCols(); ++col) copy->setCell(row, col, from.cell(row, col));
  return copy;
}

// A key not seen before gets an empty grid. References stay valid when more keys are added,
// because a std::map does not move its elements.
static grid::GridModel& Slot(std::map<std::string, grid::GridModel>& map, const std::string& key) {
  auto [it, inserted] = map.try_emplace(key, 0, kCols);
  return it->second;
}

grid::GridModel& MemorySource::tables(const std::string& id) { return Slot(tables_, id); }
grid::GridModel& MemorySource::columns(const std::string& no) { return Slot(columns_, no); }
grid::GridModel& MemorySource::indexes(const std::string& no) { return Slot(indexes_, no); }
grid::GridModel& MemorySource::sets(const std::string& no) { return Slot(sets_, no); }

// The failure test comes before the count, so a refused read leaves liveTwins unchanged. An
// unknown key is no error: it gives a grid without rows.
GridRef MemorySource::Give(const std::string& kind, std::map<std::string, grid::GridModel>& from,
                           const std::string& key, SourceError* error) {
  if (failing_ == kind) {
    error->message = "disk I/O error";
    error->path = "/data/repo.mdb";
    return GridRef();
  }
  // A copy that counts itself while the generator holds it.
  ++*live_;
  // The deleter holds its own share of the counter, so a grid released after the source is gone
  // still counts down safely.
  std::shared_ptr<int> live = live_;
  return GridRef(std::shared_ptr<const grid::GridModel>(CopyOf(Slot(from, key)).release(),
                                                        [live](const grid::GridModel* grid) {
                                                          --*live;
                                                          delete grid;
                                                        }));
}

GridRef MemorySource::Tables(const std::string& id, SourceError* e) { return Give("Tables", tables_, id, e); }
GridRef MemorySource::Columns(const std::string& no, SourceError* e) { return Give("Columns", columns_, no, e); }
GridRef MemorySource::Indexes(const std::string& no, SourceError* e) { return Give("Indexes", indexes_, no, e); }
GridRef MemorySource::Sets(const std::string& no, SourceError* e) { return Give("Sets", sets_, no, e); }

// An index without members succeeds and leaves ids as the caller passed it.
bool MemorySource::IndexMembers(const std::string& key, std::vector<std::string>* ids, SourceError* error) {
  if (failing_ == "IndexColumns") {
    error->message = "disk I/O error";
    error->path = "/data/repo.mdb";
    return false;
  }
  auto it = members_.find(key);
  if (it != members_.end()) *ids = it->second;
  return true;
}

// With failAfter 2 the first two writes succeed and the third fails. A failed write is not
// counted, so those after it fail as well.
bool StringOutput::Write(std::string_view data, std::string* message) {
  if (failAfter >= 0 && writes >= failAfter) {
    *message = "No space left on device";
    return false;
  }
  ++writes;
  bytes.append(data);
  return true;
}

// EXPECT is used because gtest's ASSERT macros cannot return from a function with a result. After
// a failed run the bytes written so far are still returned.
std::string Generate(MemorySource& source, const UseCatalog& catalog) {
  StringOutput out;
  UseRunError error;
  EXPECT_TRUE(glbl_GenerateUseScript(catalog, source, out, UseRunHooks{}, &error)) << error.message;
  EXPECT_EQ(source.liveTwins(), 0);
  return out.bytes;
}
