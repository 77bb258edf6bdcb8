#pragma once

#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "cards/view/CardPreview.h"
#include "decks/DeckEditCardSlot.h"
#include "decks/DeckRow.h"
#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"

namespace Corvane {

class WayriderSelectionInspectDialog;

// The first column of the deck editor: the hero's portrait and the deck's
// land. A click on it opens the hero's inspect dialog once a hero is shown.
// Main thread only.
class WayriderColumn : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Image> _wayrider;
  engine::Ref<DeckEditCardSlot> _land;
  engine::Ref<WayriderSelectionInspectDialog> _wayriderDialogTemplate;

  // Shows the land (an empty frame without one), then the hero's sprite.
  engine::Routine SetUi(std::string wayriderId, std::optional<CardPreviewData> landEntry,
                        DeckRow::OnInspect onInspect);
  void OnPointerClick(engine::PointerEventData& eventData) override;
  const engine::Ref<DeckEditCardSlot>& Land() const { return _land; }
  const std::string& WayriderId() const { return _wayriderId; }

 private:
  std::string _wayriderId;

  BOOST_DESCRIBE_CLASS(WayriderColumn, (engine::Behaviour), (), (),
                       (_wayrider, _land, _wayriderDialogTemplate))
};

}  // namespace Corvane
