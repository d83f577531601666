/*
 * Records operations reported to a hook and makes chosen ones fail. inject and reset both install
 * the hook, which logs the operation, advances the matching armed faults and returns a fault code
 * or 0. The log and the fault list are shared by the whole process, so RunFolder clears them at
 * both ends of its life.
 */
#include "platform/zel/zel_test_support.h"

#include "platform/zel/zel_fault_hook.h"
#include "platform/zel/zel_session.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace zel::test {
namespace {

struct Seen {
  FaultPoint point;
  uint16_t call_type;
  uint16_t section;
};

struct Armed {
  Fault fault;
  int matched = 0;
  bool spent = false;
};

std::vector<Armed>& armed() {
  static std::vector<Armed> faults;
  return faults;
}
std::vector<Seen>& seen() {
  static std::vector<Seen> operations;
  return operations;
}

bool matches(const Fault& fault, FaultPoint point, uint16_t call_type, uint16_t section) {
  if (fault.point != point) return false;
  // Call type and section are ignored for points other than kCall.
  if (point != FaultPoint::kCall) return true;
  return fault.call_type == call_type && (fault.section == kAnySection || fault.section == section);
}

int32_t hook(FaultPoint point, uint16_t call_type, uint16_t section) {
  seen().push_back({point, call_type, section});
  // Every armed fault counts the operation, so each one's occurrence counts
  // from the same start.
  int32_t code = 0;
  for (Armed& a : armed()) {
    if (a.spent || !matches(a.fault, point, call_type, section)) continue;
    if (++a.matched == a.fault.occurrence) {
      a.spent = true;
      // If two faults come due on one operation, both are spent but the one armed first supplies
      // the code.
      if (code == 0) code = a.fault.code;
    }
  }
  return code;
}

}  // namespace

void inject(const Fault& fault) {
  internal::fault_hook = &hook;
  // Matching starts at 0 here, so occurrence 2 means the second match after arming, whatever was
  // logged before.
  armed().push_back({fault});
}

void reset() {
  internal::fault_hook = &hook;
  armed().clear();
  seen().clear();
}

int count(FaultPoint point, uint16_t call_type, uint16_t section) {
  int n = 0;
  for (const Seen& s : seen()) {
    if (s.point != point) continue;
    if (point == FaultPoint::kCall &&
        (s.call_type != call_type || (section != kAnySection && s.section != section))) {
      continue;
    }
    ++n;
  }
  return n;
}

void restart_layer() {
  internal::disconnect();
  internal::session().started = false;
}

RunFolder::RunFolder() {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "zel_run.XXXXXX").string();
  // mkdtemp overwrites the X characters in place, so pattern holds the real folder name
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  base_ = pattern;
  fs::create_directory(base_ / "db");
  fs::create_directory(base_ / "run");
  const char* program_dir = std::getenv("QMR_PROGRAM_DIR");
  if (program_dir == nullptr) throw std::runtime_error("QMR_PROGRAM_DIR is not set");
  // Copied before the current folder changes, so a relative QMR_PROGRAM_DIR still resolves from
  // the starting folder.
  fs::copy_file(fs::path(program_dir) / "KT50317.bnd", base_ / "run" / "KT50317.bnd");
  setenv("ZEL_DB_DIR", db_folder().c_str(), 1);
  previous_folder_ = fs::current_path();
  fs::current_path(base_ / "run");
  restart_layer();
  reset();
}

RunFolder::~RunFolder() {
  // The error_code overloads report file system failures without throwing from the destructor.
  std::error_code ec;
  std::filesystem::current_path(previous_folder_, ec);
  restart_layer();
  reset();
  std::filesystem::remove_all(base_, ec);
}

}  // namespace zel::test
