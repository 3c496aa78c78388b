// The ten planet pictures of the space overview, painted by the game itself (no image files).
#pragma once
#include <QPixmap>
#include <QString>
#include <array>

// Picture names in body order: the new game creates the ten bodies as its first ten entities
// in this order, so a body's entity id is its picture index.
inline constexpr std::array<const char*, 10> PlanetPictureNames = {
    "mercury", "venus", "earth", "moon", "mars", "jupiter", "saturn", "uran", "neptune", "pluton"};

// The picture `index` (0 .. 9) as a square of `size` logical pixels at the device pixel ratio;
// an index outside the list gives a plain grey disc. Pictures are cached per size and ratio.
QPixmap PlanetPicture(int index, int size, qreal devicePixelRatio);
