// The ten planet pictures of the space overview, painted by the game itself (no image files).
#pragma once
#include <QPixmap>
#include <QString>
#include <array>

#include "ecs/ecs.h"

// Picture names in the order of the solar system's bodies.
inline constexpr std::array<const char*, 10> PlanetPictureNames = {
    "mercury", "venus", "earth", "moon", "mars", "jupiter", "saturn", "uran", "neptune", "pluton"};

// The picture `index` (0 .. 9) as a square of `size` logical pixels at the device pixel ratio;
// an index outside the list gives a plain grey disc. Pictures are cached per size and ratio.
QPixmap PlanetPicture(int index, int size, qreal devicePixelRatio);

// The picture of a body, chosen by its name (a body the pictures do not know gets the grey disc).
QPixmap BodyPicture(TECSEntity body, int size, qreal devicePixelRatio);
// The body's name for the player (empty for the null handle).
QString BodyName(TECSEntity body);
