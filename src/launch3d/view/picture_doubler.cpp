// The picture doubled in two passes per new row: down the columns (three parts of the old row,
// one of its neighbour), then along the row into the left and right new pixel of each old one.
// Plain loops over bytes, which the compiler turns into vector code.
#include "launch3d/view/picture_doubler.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {
// One new row: `near` weighs three, `far` one (the old row above or below it).
void Column(const uint8_t* __restrict near, const uint8_t* __restrict far, size_t bytes,
            uint16_t* __restrict out) {
  for (size_t k = 0; k < bytes; ++k) out[k] = uint16_t(3 * near[k] + far[k]);
}

// Along a column row padded by one repeated pixel at each end (`column` points at the padding):
// the left new pixel weighs its old pixel three and the one before it one, the right one the
// one after it; the sums hold 16 times the value, rounded to the nearest.
void Row(const uint16_t* __restrict column, size_t bytes, uint8_t* __restrict left,
         uint8_t* __restrict right) {
  const uint16_t* at = column + 4;
  for (size_t k = 0; k < bytes; ++k) {
    left[k] = uint8_t((3 * at[k] + at[k - 4] + 8) >> 4);
    right[k] = uint8_t((3 * at[k] + at[k + 4] + 8) >> 4);
  }
}

// Red, green and blue bytes into an opaque 0xAARRGGBB word.
inline uint32_t Word(const uint8_t* rgba) {
  if constexpr (std::endian::native == std::endian::little) {
    // Read as one word (0xXXBBGGRR) and swap red and blue: vector code does it a row at a time.
    uint32_t w;
    std::memcpy(&w, rgba, 4);
    return 0xFF000000u | (w & 0xFF00u) | (w & 0xFFu) << 16 | (w >> 16 & 0xFFu);
  } else {
    return 0xFF000000u | uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | uint32_t(rgba[2]);
  }
}

void Interleave(const uint8_t* __restrict left, const uint8_t* __restrict right, int width,
                uint32_t* __restrict out) {
  for (int i = 0; i < width; ++i) {
    out[2 * i] = Word(left + 4 * size_t(i));
    out[2 * i + 1] = Word(right + 4 * size_t(i));
  }
}
}  // namespace

void TPictureDoubler::Double(const uint8_t* source, int width, int height,
                             ptrdiff_t sourceStride, bool bottomUp, uint32_t* target,
                             ptrdiff_t targetStride) {
  if (width <= 0 || height <= 0) return;
  const size_t bytes = 4 * size_t(width);
  FColumn.resize(bytes + 8);
  FLeft.resize(bytes);
  FRight.resize(bytes);
  auto row = [&](int j) {
    j = std::clamp(j, 0, height - 1);
    return source + (bottomUp ? height - 1 - j : j) * sourceStride;
  };
  for (int j = 0; j < height; ++j) {
    for (int half = 0; half < 2; ++half) {
      Column(row(j), row(half == 0 ? j - 1 : j + 1), bytes, FColumn.data() + 4);
      std::memcpy(FColumn.data(), FColumn.data() + 4, 4 * sizeof(uint16_t));
      std::memcpy(FColumn.data() + bytes + 4, FColumn.data() + bytes, 4 * sizeof(uint16_t));
      Row(FColumn.data(), bytes, FLeft.data(), FRight.data());
      Interleave(FLeft.data(), FRight.data(), width, target + (2 * j + half) * targetStride);
    }
  }
}
