// Test support for the client layer: makes chosen operations fail with a
// chosen code and counts the operations. Only a test links this library; a
// program without it can never see an injected failure.
#pragma once

#include "platform/zel/zel_fault_points.h"

#include <cstdint>
#include <filesystem>

namespace zel::test {

inline constexpr uint16_t kAnySection = 0xffff;

struct Fault {
  FaultPoint point;
  int32_t code;
  int occurrence = 1;             // the n-th matching operation fails (1 = the next)
  uint16_t call_type = 0;         // kCall only
  uint16_t section = kAnySection; // kCall only
};

// Arms a fault; several may be armed at once. Installs the hook.
void inject(const Fault& fault);
// Disarms every fault and clears the counters.
void reset();
// How many operations reached the point since the last reset (for kCall,
// those of the call type and section).
int count(FaultPoint point, uint16_t call_type = 0, uint16_t section = kAnySection);

// Forgets the connection and the started manager, as a new process would.
void restart_layer();

// The folders a run needs, as an administrator has them: a scratch folder with
// db/ (named by ZEL_DB_DIR) and run/ (the current folder, holding a copy of
// the bind file from the program folder). The layer starts fresh and without
// faults; the destructor restores the current folder and removes everything.
class RunFolder {
 public:
  RunFolder();
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const std::filesystem::path& base() const { return base_; }
  std::string db_folder() const { return (base_ / "db").string(); }

 private:
  std::filesystem::path base_;
  std::filesystem::path previous_folder_;
};

}  // namespace zel::test
