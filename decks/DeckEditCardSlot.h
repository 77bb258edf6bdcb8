#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <boost/describe/class.hpp>

#include "cards/view/CardPreview.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/EventInterfaces.h"

namespace Corvane {

// One card tile of a deck grid: a loaded card preview, an empty frame for a
// copy still missing, or nothing at all. The preview loads on the
// application object, so it goes on while the tile is hidden; the same card
// and finish shown again keep the loaded preview. Main thread only.
class DeckEditCardSlot : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  using InspectAction = std::function<void()>;
  using LoadComplete = std::function<void(engine::Ref<CardPreview>)>;

  bool EmptySlot = true;
  engine::Ref<engine::GameObject> _emptyPortrait;
  engine::Ref<engine::GameObject> _filledPortrait;
  CardPreview::Mode _previewType = CardPreview::Mode::Icon;
  std::vector<engine::Ref<engine::GameObject>> _classCardDecorators;

  void SetCard(CardPreviewData card, InspectAction onInspect, LoadComplete onLoadComplete = nullptr);
  void SetEmpty();
  void SetInvisible();
  void StopCardLoad();
  // A different card or finish needs a new preview; no card counts as an
  // empty id and finish.
  static bool ShouldReload(const std::optional<CardPreviewData>& oldCard,
                           const std::optional<CardPreviewData>& newCard);

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void InspectButtonClicked();
  bool HasInspectAction() const { return static_cast<bool>(_onInspect); }

  const engine::RoutineHandle& CardLoad() const { return _cardLoad; }
  engine::Ref<CardPreview> GetCardPreview() const { return _instance; }
  const std::optional<CardPreviewData>& LoadedCard() const { return _loadedCard; }

 private:
  static engine::Routine Load(engine::Ref<DeckEditCardSlot> slot, CardPreviewData card,
                              LoadComplete onLoadComplete);
  void ShowDecorators(bool show);

  InspectAction _onInspect;
  engine::RoutineHandle _cardLoad;
  std::optional<CardPreviewData> _loadedCard;
  engine::Ref<CardPreview> _instance;

  BOOST_DESCRIBE_CLASS(DeckEditCardSlot, (engine::Behaviour), (EmptySlot), (),
                       (_emptyPortrait, _filledPortrait, _previewType, _classCardDecorators))
};

}  // namespace Corvane
