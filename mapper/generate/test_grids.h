#pragma once
// Grids and a row source for the generator's tests: rows are given as
// {column, text} pairs, the rest of each row stays empty.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mapper/generate/use_script.h"
#include "mapper/generate/use_source.h"
#include "platform/grid/grid_model.h"

using Cells = std::initializer_list<std::pair<int, std::string>>;

// A grid of 20 columns holding the rows given.
std::unique_ptr<grid::GridModel> MakeGrid(std::initializer_list<Cells> rows);
void AppendRow(grid::GridModel& grid, Cells cells);

// Lines joined as the script writes them: each followed by CR LF.
std::string Lines(std::initializer_list<std::string> lines);

// Rows kept in memory, by parent key.
class MemorySource : public UseSource {
 public:
  grid::GridModel& tables(const std::string& dbaseId);
  grid::GridModel& columns(const std::string& tableNo);
  grid::GridModel& indexes(const std::string& tableNo);
  grid::GridModel& sets(const std::string& tableNo);
  void members(const std::string& indexKey, std::vector<std::string> columnIds) {
    members_[indexKey] = std::move(columnIds);
  }
  // Every read of this kind ("Tables", "Columns", ...) fails.
  void failReads(std::string kind) { failing_ = std::move(kind); }
  // How many twins are still alive.
  int liveTwins() const { return *live_; }

  GridRef Tables(const std::string& dbaseId, SourceError* error) override;
  GridRef Columns(const std::string& tableNo, SourceError* error) override;
  GridRef Indexes(const std::string& tableNo, SourceError* error) override;
  GridRef Sets(const std::string& tableNo, SourceError* error) override;
  bool IndexMembers(const std::string& indexKey, std::vector<std::string>* columnIds,
                    SourceError* error) override;

 private:
  GridRef Give(const std::string& kind, std::map<std::string, grid::GridModel>& from,
               const std::string& key, SourceError* error);

  std::map<std::string, grid::GridModel> tables_, columns_, indexes_, sets_;
  std::map<std::string, std::vector<std::string>> members_;
  std::string failing_;
  std::shared_ptr<int> live_ = std::make_shared<int>(0);
};

// Collects the written bytes.
class StringOutput : public UseOutput {
 public:
  bool Write(std::string_view bytes, std::string* message) override;
  std::string bytes;
  int writes = 0;
  int failAfter = -1;  // fail the write after this many succeeded; -1 never
};

// Runs the generator and returns the bytes written.
std::string Generate(MemorySource& source, const UseCatalog& catalog);
