// Doubling the OpenGL picture for a window at twice the scale: worked pixels, rows in either
// order and apart by any stride, and agreement with Qt's own smooth scaling by two.
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "launch3d/view/picture_doubler.h"

namespace {
uint8_t Red(uint32_t word) { return uint8_t(word >> 16); }
uint8_t Green(uint32_t word) { return uint8_t(word >> 8); }
uint8_t Blue(uint32_t word) { return uint8_t(word); }

TEST(TPictureDoubler, EachNewPixelIsNineThreeThreeOneOfItsNearestOldOnes) {
  // Two pixels side by side in OpenGL's byte order (red, green, blue, a fourth byte), in rows
  // 12 bytes apart whose last 4 bytes the doubler must not read into the picture.
  const uint8_t source[] = {0,   16, 255, 7, 160, 16, 0, 9, 0xAB, 0xAB, 0xAB, 0xAB,
                            200, 16, 255, 7, 40,  16, 0, 9, 0xAB, 0xAB, 0xAB, 0xAB};
  struct TCase {
    bool BottomUp;
    uint8_t Reds[4][4];  // the new picture's red bytes, rows from the top
  } cases[] = {
      // Along a row: the ends repeat (0 and 160), between them 1:3 and 3:1 (40, 120); down the
      // columns the same between the rows 0, 160 and 200, 40.
      {false, {{0, 40, 120, 160}, {50, 70, 110, 130}, {150, 130, 90, 70}, {200, 160, 80, 40}}},
      // OpenGL's rows run from the bottom up: the second row in memory is the top one.
      {true, {{200, 160, 80, 40}, {150, 130, 90, 70}, {50, 70, 110, 130}, {0, 40, 120, 160}}},
  };
  // Between 255 and 0: 191.25 and 63.75 rounded to the nearest.
  constexpr uint8_t Blues[] = {255, 191, 64, 0};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.BottomUp ? "bottom up" : "top down");
    constexpr int TargetStride = 5;  // words; the fifth of each row stays as it was
    std::vector<uint32_t> target(4 * TargetStride, 0x12345678u);
    TPictureDoubler doubler;
    doubler.Double(source, 2, 2, 12, c.BottomUp, target.data(), TargetStride);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        const uint32_t word = target[y * TargetStride + x];
        EXPECT_EQ(Red(word), c.Reds[y][x]) << x << ", " << y;
        EXPECT_EQ(Green(word), 16) << x << ", " << y;
        EXPECT_EQ(Blue(word), Blues[x]) << x << ", " << y;
        EXPECT_EQ(word >> 24, 0xFFu) << "opaque whatever the fourth byte";
      }
      EXPECT_EQ(target[y * TargetStride + 4], 0x12345678u);
    }
  }
}

TEST(TPictureDoubler, AgreesWithQtsSmoothScalingByTwo) {
  // Of odd sizes, with sharp edges and smooth ramps; read back upside down as OpenGL gives it.
  constexpr int W = 37, H = 23;
  QImage shown(W, H, QImage::Format_RGB32);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      shown.setPixel(x, y, qRgb((x * 7) % 256, (x + y) % 3 == 0 ? 255 : 0, (x * y * 13) % 256));
  const QImage readBack = shown.mirrored().convertToFormat(QImage::Format_RGBX8888);
  std::vector<uint32_t> doubled(4 * W * H);
  TPictureDoubler doubler;
  for (int pass = 0; pass < 2; ++pass)  // the kept working rows serve again
    doubler.Double(readBack.constBits(), W, H, readBack.bytesPerLine(), true, doubled.data(),
                   2 * W);
  const QImage expected =
      shown.scaled(2 * W, 2 * H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
          .convertToFormat(QImage::Format_RGB32);
  int most = 0;
  for (int y = 0; y < 2 * H; ++y)
    for (int x = 0; x < 2 * W; ++x) {
      const uint32_t ours = doubled[y * 2 * W + x];
      const QRgb theirs = expected.pixel(x, y);
      most = std::max({most, std::abs(Red(ours) - qRed(theirs)),
                       std::abs(Green(ours) - qGreen(theirs)),
                       std::abs(Blue(ours) - qBlue(theirs))});
    }
  EXPECT_LE(most, 1) << "no more than rounding apart";
}
}  // namespace
