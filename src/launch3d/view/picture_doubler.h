// Doubling a picture's width and height with bilinear filtering, for the OpenGL picture in a
// window at twice its normal scale: each new pixel is 9:3:3:1 of the four old pixels nearest its
// centre (the edges repeat), as a smooth scale by two gives it, at a fraction of the cost of
// Qt's general smooth scaling, turning OpenGL's bottom-up rows and byte order into the window's
// on the way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TPictureDoubler {
 public:
  // `source` is `width` x `height` pixels of red, green, blue and a fourth byte (OpenGL's
  // order), its rows `sourceStride` bytes apart, from the top down unless `bottomUp`. `target`
  // receives 2 * width x 2 * height opaque 0xAARRGGBB words (the window's own pixels) from the
  // top down, its rows `targetStride` words apart. Working rows are kept between calls: a
  // picture of the same width allocates nothing.
  void Double(const uint8_t* source, int width, int height, ptrdiff_t sourceStride,
              bool bottomUp, uint32_t* target, ptrdiff_t targetStride);

 private:
  // Three parts of a row plus one of its neighbour above or below, per byte, with a repeated
  // pixel at each end.
  std::vector<uint16_t> FColumn;
  std::vector<uint8_t> FLeft, FRight;
};
