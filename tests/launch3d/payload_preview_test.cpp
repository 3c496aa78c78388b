// The designer's payload picture: which model a design shows, that it is built again only when
// that changes, and that the camera keeps the whole model in the picture.
#include "launch3d/payload_preview.h"

#include <gtest/gtest.h>

#include "common/design_test_world.h"
#include "common/game_fixture.h"
#include "launch3d/scene_draw_list.h"
#include "mechanics/design/payload_design.h"

namespace {
using K = TPayloadModelKind;

TEST(PayloadPreview, ADesignShowsItsTypesModelOrTheNearestToItsClass) {
  TTestGame game = NewTestGame();
  TECSWorld& w = game.W();
  EXPECT_EQ(PayloadPreviewSpec(NewPayloadProject(w)).Kind, K::pmNone);
  EXPECT_EQ(PayloadPreviewSpec(PayloadProject(w, "ПС-1", "Химические батареи", {})),
            (TPayloadPreviewSpec{K::pmSputnik1, false}));
  // The research rocket has no model of its own.
  EXPECT_EQ(PayloadPreviewSpec(PayloadProject(w, "Исследовательская ракета", "", {})).Kind,
            K::pmSputnik2);
  EXPECT_EQ(PayloadPreviewSpec(PayloadProject(w, "Союз", "Солнечные панели", {})),
            (TPayloadPreviewSpec{K::pmSoyuz, true}));
}

TEST(PayloadPreview, TheModelIsBuiltAgainOnlyWhenItChangesAndFillsThePicture) {
  TPayloadPreview preview;
  EXPECT_TRUE(preview.Show({K::pmNone, false}));
  EXPECT_EQ(preview.Visual().Root, nullptr);
  for (const TPayloadPreviewSpec spec : {TPayloadPreviewSpec{K::pmSoyuz, true},
                                         TPayloadPreviewSpec{K::pmLK, false},
                                         TPayloadPreviewSpec{K::pmSputnik1, false}}) {
    ASSERT_TRUE(preview.Show(spec));
    EXPECT_FALSE(preview.Show(spec));
    ASSERT_EQ(preview.Scene().Root.Children().size(), 1u) << "the previous model is gone";
    // A narrow picture, as beside the slots: every corner of every part projects inside it.
    const float width = 112, height = 183;
    preview.Frame(width / height);
    int parts = 0;
    preview.Scene().ForEachDrawable([&](const TSceneNode& node, const TMat4& matrix, float) {
      ++parts;
      const TVec3 a = node.Mesh->BoundsMin(), b = node.Mesh->BoundsMax();
      for (int c = 0; c < 8; ++c) {
        const TVec3 p = ProjectToScreen(
            preview.Scene().Camera,
            matrix.TransformPoint({c & 1 ? b.X : a.X, c & 2 ? b.Y : a.Y, c & 4 ? b.Z : a.Z}),
            width, height);
        EXPECT_GT(p.Z, preview.Scene().Camera.NearZ);
        EXPECT_GE(p.X, 0);
        EXPECT_LE(p.X, width);
        EXPECT_GE(p.Y, 0);
        EXPECT_LE(p.Y, height);
      }
    });
    EXPECT_GT(parts, 2);
  }
}

}  // namespace
