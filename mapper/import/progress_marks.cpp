#include "mapper/import/progress_marks.h"

#include <algorithm>
#include <cmath>

ProgressMarks::ProgressMarks(std::uintmax_t fileBytes, int lineEndBytes)
    : fileBytes_(static_cast<double>(fileBytes)),
      step_(fileBytes_ / 20),
      mark_(std::nearbyint(step_)),
      lineEndBytes_(lineEndBytes) {}

int ProgressMarks::BeforeLine() {
  if (read_ <= mark_) {
    mark_ -= 1;
    return -1;
  }
  mark_ += std::nearbyint(step_);
  // Line ends counted wider than the file's make the count run ahead of it.
  if (fileBytes_ <= 0) return 100;
  return static_cast<int>(std::min(100.0, std::nearbyint(read_ / fileBytes_ * 100)));
}
