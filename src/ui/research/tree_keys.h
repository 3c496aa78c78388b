// The arrow keys on a page of the research tree: from a card or mark to its neighbour, by the
// boxes the page lays them in.
#pragma once
#include <QRect>
#include <vector>

enum class TTreeStep { Left, Right, Up, Down };

// The box an arrow moves to from boxes[from], or -1 when none lies that way. Boxes whose heights
// overlap are one row: Left and Right go to the nearest box of that row on that side; Up and
// Down to the row just above or below (the one whose box lies nearest) and there to the box
// nearest across.
int BoxTowards(const std::vector<QRect>& boxes, int from, TTreeStep step);
