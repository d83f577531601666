#pragma once
// A sequence with a movable gap: inserting or erasing next to the previous
// insert or erase, and adding or removing at the end, cost O(1) amortized.
// The grid keeps its rows in one, so that loops inserting rows at one place,
// deleting a block of rows one by one or growing the grid stay linear.
#include <cstddef>
#include <utility>
#include <vector>

namespace grid {

template <typename T>
class GapVector {
 public:
  size_t size() const { return buf_.size() - gapLen_; }
  T& operator[](size_t i) { return buf_[i < gapStart_ ? i : i + gapLen_]; }
  const T& operator[](size_t i) const { return buf_[i < gapStart_ ? i : i + gapLen_]; }

  void push_back(T value) {
    if (gapLen_ > 0 && gapStart_ == size()) {
      buf_[gapStart_++] = std::move(value);
      --gapLen_;
    } else {
      buf_.push_back(std::move(value));  // what follows the gap ends the buffer
    }
  }

  void pop_back() {
    if (gapLen_ > 0 && gapStart_ == size()) {
      buf_[--gapStart_] = T{};
      ++gapLen_;
      trim();
    } else {
      buf_.pop_back();
      if (gapStart_ > size()) gapStart_ = size();
    }
  }

  // Inserts before position pos (0..size()).
  void insert(size_t pos, T value) {
    if (gapLen_ == 0) grow();
    moveGap(pos);
    buf_[gapStart_++] = std::move(value);
    --gapLen_;
  }

  void erase(size_t pos) {
    moveGap(pos);
    buf_[gapStart_ + gapLen_] = T{};
    ++gapLen_;
    trim();
  }

  template <typename F>
  void forEach(F&& f) {
    for (size_t i = 0; i < size(); ++i) f((*this)[i]);
  }

 private:
  void moveGap(size_t pos) {
    if (gapLen_ == 0) {
      gapStart_ = pos;
      return;
    }
    while (gapStart_ > pos) {
      --gapStart_;
      buf_[gapStart_ + gapLen_] = std::move(buf_[gapStart_]);
    }
    while (gapStart_ < pos) {
      buf_[gapStart_] = std::move(buf_[gapStart_ + gapLen_]);
      ++gapStart_;
    }
  }

  // Opens a gap at the end, half as large as the contents.
  void grow() {
    const size_t n = size();
    gapStart_ = n;
    gapLen_ = n / 2 > 16 ? n / 2 : 16;
    buf_.resize(n + gapLen_);
  }

  // Gives memory back when the gap has become much larger than the contents.
  void trim() {
    if (gapLen_ <= 64 || gapLen_ <= 2 * size()) return;
    moveGap(size());
    buf_.resize(size());
    gapLen_ = 0;
  }

  std::vector<T> buf_;
  size_t gapStart_ = 0;
  size_t gapLen_ = 0;
};

}  // namespace grid
