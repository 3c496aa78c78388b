// The fleets' cards: one card per design listed, made on first need and kept (named with the
// fleet's prefix and their index, 108 high, in the list above its closing stretch), the surplus
// hidden. The rocket and payload fleets both list their designs this way.
#pragma once
#include <QString>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "ecs/ecs.h"

class TfmMain;

inline constexpr int FleetCardHeight = 108;

// Shows `designs` on `cards` in `list` (whose last item is its stretch); a card's button reports
// its design to `onAction`, the fleet's own handler (it outlives the cards), read when clicked.
template <class TCard>
void ShowFleetCards(TfmMain& main, std::vector<TCard*>& cards, QVBoxLayout& list,
                    const QString& prefix, const std::vector<TECSEntity>& designs,
                    const std::function<void(TECSEntity)>& onAction) {
  while (cards.size() < designs.size()) {
    auto* card = new TCard(main, prefix + QString::number(cards.size()), list.parentWidget());
    card->setFixedHeight(FleetCardHeight);
    card->OnActionClick = [&onAction](TECSEntity design) {
      if (onAction) onAction(design);
    };
    list.insertWidget(list.count() - 1, card);
    cards.push_back(card);
  }
  for (size_t i = 0; i < cards.size(); ++i) {
    if (i < designs.size()) {
      cards[i]->ShowData(designs[i], TECSEntity::Null());
      cards[i]->show();
    } else {
      cards[i]->hide();
    }
  }
}
