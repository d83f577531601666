#include "platform/grid/gap_vector.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace grid {
namespace {

// Random inserts, erases and end operations, checked against std::vector after each step.
TEST(GapVector, MatchesAPlainVectorUnderRandomEdits) {
  std::mt19937 rng(12345);
  GapVector<std::string> gap;
  std::vector<std::string> plain;
  for (int step = 0; step < 20000; ++step) {
    const int op = static_cast<int>(rng() % 6);
    const std::string value = "v" + std::to_string(step);
    // Edits cluster around a drifting place, as row loops do, with jumps now and then.
    const size_t n = plain.size();
    const size_t pos = n == 0 ? 0 : (rng() % 4 == 0 ? rng() % (n + 1) : std::min(n, static_cast<size_t>(step % 7)));
    if (op == 0 || n == 0) {
      gap.push_back(value);
      plain.push_back(value);
    } else if (op == 1) {
      gap.pop_back();
      plain.pop_back();
    } else if (op <= 3) {
      gap.insert(pos, value);
      plain.insert(plain.begin() + static_cast<long>(pos), value);
    } else {
      const size_t at = std::min(pos, n - 1);
      gap.erase(at);
      plain.erase(plain.begin() + static_cast<long>(at));
    }
    ASSERT_EQ(gap.size(), plain.size()) << step;
    if (step % 97 == 0 || plain.size() < 8) {
      for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(gap[i], plain[i]) << step << " at " << i;
    }
  }
  // Shrinking to nothing and growing again leaves no stale values behind.
  while (gap.size() > 0) gap.pop_back();
  gap.push_back("");
  gap.insert(0, "a");
  EXPECT_EQ(gap[0], "a");
  EXPECT_EQ(gap[1], "");
}

}  // namespace
}  // namespace grid
