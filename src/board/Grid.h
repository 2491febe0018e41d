#pragma once
// A W x H grid stored column-first and indexed [x][y] (x the column, y the row from
// the bottom). Every access is checked: reads and writes outside throw
// std::out_of_range, which the board's operations catch and log.
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace quorvel {

template <class T>
class Grid {
 public:
  Grid() = default;
  // Negative sizes make an empty grid.
  Grid(int width, int height, const T& fill)
      : width_(width > 0 && height > 0 ? width : 0),
        height_(width > 0 && height > 0 ? height : 0),
        cells_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return cells_.empty(); }
  bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  T& at(int x, int y) { return cells_[Index(x, y)]; }
  const T& at(int x, int y) const { return cells_[Index(x, y)]; }

  // Column x as a contiguous run of H cells, row 0 first.
  const T* column(int x) const { return &cells_[Index(x, 0)]; }
  T* column(int x) { return &cells_[Index(x, 0)]; }

  bool operator==(const Grid&) const = default;

 private:
  size_t Index(int x, int y) const {
    if (!InBounds(x, y)) throw std::out_of_range("grid cell outside the board");
    return static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<T> cells_;
};

}  // namespace quorvel
