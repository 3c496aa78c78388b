// The fallback renderer on a small scene of its own: a striped texture reads as stripes, and
// parts that pass through one another hide each other pixel by pixel, as the OpenGL view shows
// them.
#include "launch3d/view/scene_painter.h"

#include <QImage>
#include <memory>

#include <gtest/gtest.h>

#include "launch3d/scene_shapes.h"
#include "launch3d/visual_assets.h"

namespace {
constexpr int Size = 120;

// Black sky, the camera 10 units in front of the origin, the sun straight onto what it sees.
void Light(TScene& scene) {
  scene.Background = 0xFF000000;
  scene.Camera.Position = {0, 0, 10};
  scene.Camera.Target = {};
  scene.Light.Direction = {0, 0, -1};
}

TEST(TScenePainter, StripesOfATextureReadAcrossAFace) {
  TScene scene;
  Light(scene);
  // Four dark stripes on white down a face that fills most of the picture.
  const auto stripes = std::make_shared<const TTexture>(
      StripeTexture(16, 64, 8, 0xFF000000, 0xFFFFFFFF, 8));
  AddBox(&scene.Root, {3, 3, 0.1f}, {},
         LitMaterial(0xFFFFFFFF, 0xFF000000, 0xFF000000, 0, stripes));
  TScenePainter painter;
  const QImage picture = painter.Render(scene, Size, Size);
  int changes = 0;
  bool dark = qGray(picture.pixel(Size / 2, 0)) < 128;
  for (int y = 1; y < Size; ++y) {
    const bool now = qGray(picture.pixel(Size / 2, y)) < 128;
    changes += now != dark;
    dark = now;
  }
  // Eight edges between stripes, plus the face's own top and bottom against the black sky.
  EXPECT_GE(changes, 8);
}

TEST(TScenePainter, CrossingPartsHideEachOtherWhereTheyAreNearer) {
  TScene scene;
  Light(scene);
  // Two plates crossing in an X seen from above: the red one's left end comes toward the
  // camera, the green one's right end.
  TSceneNode* red =
      AddBox(&scene.Root, {4, 2, 0.05f}, {}, LitMaterial(0xFFFF0000, 0xFF000000, 0xFF000000, 0));
  red->RotationAngle.Y = 30;
  TSceneNode* green =
      AddBox(&scene.Root, {4, 2, 0.05f}, {}, LitMaterial(0xFF00FF00, 0xFF000000, 0xFF000000, 0));
  green->RotationAngle.Y = -30;
  TScenePainter painter;
  const QImage picture = painter.Render(scene, Size, Size);
  const QRgb left = picture.pixel(Size * 3 / 8, Size / 2);
  const QRgb right = picture.pixel(Size * 5 / 8, Size / 2);
  EXPECT_GT(qRed(left), 100);
  EXPECT_LT(qGreen(left), 50);
  EXPECT_GT(qGreen(right), 100);
  EXPECT_LT(qRed(right), 50);
}
}  // namespace

namespace {
// A grey plate at the origin and one soft sprite on the camera's axis at `z`.
QImage SpriteOverPlate(float z, bool glow) {
  TScene scene;
  Light(scene);
  AddBox(&scene.Root, {2, 2, 0.05f}, {}, LitMaterial(0xFF606060, 0xFF000000, 0xFF000000, 0));
  scene.Sprites.push_back({{0, 0, z}, 6, 0xFFFFFFFF, 0.8f, glow});
  TScenePainter painter;
  return painter.Render(scene, Size, Size);
}
}  // namespace

TEST(TScenePainter, SpritesAreSoftAndHiddenByWhatStandsInFrontOfThem) {
  TScene bare;
  Light(bare);
  AddBox(&bare.Root, {2, 2, 0.05f}, {}, LitMaterial(0xFF606060, 0xFF000000, 0xFF000000, 0));
  TScenePainter painter;
  const QImage plate = painter.Render(bare, Size, Size);
  const QRgb plateMiddle = plate.pixel(Size / 2, Size / 2);
  struct TCase {
    float Z;
    bool Glow;
    bool Seen;  // over the plate's middle
  } cases[] = {{2, false, true}, {2, true, true}, {-2, false, false}, {-2, true, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "sprite at z " << c.Z << (c.Glow ? ", glow" : ", smoke"));
    const QImage picture = SpriteOverPlate(c.Z, c.Glow);
    const QRgb middle = picture.pixel(Size / 2, Size / 2);
    EXPECT_EQ(middle != plateMiddle, c.Seen);
    if (c.Seen) {
      EXPECT_GT(qGray(middle), qGray(plateMiddle));
    }
    // Behind the plate the sprite still shows around it, fading toward its rim.
    const int nearRim = Size / 2 + Size / 4, middleRing = Size / 2 + Size / 6;
    EXPECT_GT(qGray(picture.pixel(middleRing, Size / 2)), qGray(picture.pixel(nearRim, Size / 2)));
  }
}
