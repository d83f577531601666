#pragma once
// What the tests of the HSK table and column editors share: a DBD registered
// as the loaded reference for a test's lifetime, and the DBD they use.
#include <string>
#include <vector>

#include "mapper/import/dbd_reader.h"
#include "mapper/import/dbd_window.h"
#include "mapper/shell/shell_globals.h"

namespace hsktest {

// The reference window of a DBD, filled as the loader fills it and
// registered as the loaded one; the registration ends with it.
class LoadedDbd {
 public:
  LoadedDbd(const std::string& name, std::vector<dbd::Segment> segments) : window_(new DbdWindow) {
    window_->Fill(dbd::Source{name, std::move(segments)});
    g_DbdWindow = window_;
    g_DbdWindowOpen = true;
  }
  ~LoadedDbd() {
    g_DbdWindowOpen = false;
    delete window_;
  }
  LoadedDbd(const LoadedDbd&) = delete;
  LoadedDbd& operator=(const LoadedDbd&) = delete;

  DbdWindow* window() const { return window_; }

 private:
  DbdWindow* window_;
};

// DBD ORDDBD: ORDER (root; fields ORDNO, ORDDATE), ITEM under ORDER (ITEMNO,
// QTY), PART under ITEM (PARTNO), NOTE under ORDER (no fields).
inline std::vector<dbd::Segment> OrderSegments() {
  return {{"ORDER", "0", {{"ORDNO", "1", "6"}, {"ORDDATE", "7", "8"}}},
          {"ITEM", "ORDER", {{"ITEMNO", "1", "4"}, {"QTY", "5", "3"}}},
          {"PART", "ITEM", {{"PARTNO", "1", "8"}}},
          {"NOTE", "ORDER", {}}};
}
inline constexpr char kOrderDbd[] = "ORDDBD";

}  // namespace hsktest
