#pragma once

#include <memory>
#include <vector>

#include "battle/board/LayoutSpacing.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace Corvane {

class CardBehaviour;
class ClientCard;
class ResolutionMonitor;

// The grid tuning of the multiple-card display.
struct MultipleCardLayoutPreferences {
  engine::Vector2 Portrait2ColumnSpacing{1.5f, 2.0f};
  engine::Vector2 Portrait3ColumnSpacing{1.5f, 2.0f};
  float PortraitLess3RowYOffset = 1.5f, Portrait3RowYOffset = 1.5f, Portrait4RowYOffset = 1.5f;
  float Opponent1RowYOffset = 0.0f, Opponent2RowYOffset = 0.0f, Opponent3RowYOffset = 0.0f,
        Opponent4RowYOffset = 0.0f;
};

// Several cards the server moves onto the board at once, shown in a grid
// of two (up to 6 cards) or three columns in front of their side, each card
// springing to its slot. A card asked for a slot past the grid keeps its
// place, with a warning. Main thread only.
class DisplayMultipleCardLayout : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> _camera;
  MultipleCardLayoutPreferences Preferences;
  engine::Ref<ResolutionMonitor> _resolutionMonitor;

  void SetLayout(int total, bool isLocalPlayer);
  void AddCard(const std::shared_ptr<ClientCard>& clientCard, engine::Ref<CardBehaviour> view, int index,
               int total);
  void RemoveCard(const ClientCard& clientCard);
  void ClearLayout();
  void UpdateCardSlotPositions(int totalCards, bool forceUpdate);
  void UpdateCardPosition();
  engine::Vector3 GetBoardWorldPosition(int index) const;

  const std::vector<std::shared_ptr<ClientCard>>& CardsInSlots() const { return _cards; }
  const LayoutSpacing::Slots& Slots() const { return _cardSlots; }

 private:
  void SpringTo(CardBehaviour& view, int index);

  MultipleCardLayoutSpacing _portrait, _landscape;
  std::vector<std::shared_ptr<ClientCard>> _cards;
  std::vector<engine::Ref<CardBehaviour>> _views;
  LayoutSpacing::Slots _cardSlots;
};

}  // namespace Corvane
