#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class GameObject;
class MeshText;
class Renderer;
}  // namespace engine
namespace platform::graph {
class Blackboard;
}

namespace Corvane {

// A small card tile: portrait, mana cost and copy count of one card, loaded
// through the card pools by its GUID; reports taps and inspect requests.
// Main thread only.
class DeckCardPreview : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Renderer> _portrait;
  engine::Ref<engine::MeshText> _mana, _cardCount;
  engine::Ref<engine::GameObject> _cardCountObj;
  std::string Id;
  int32_t Count = 0;
  bool _didStart = false;
  std::function<void(const platform::graph::Blackboard&)> OnInspect;
  // The loaded card's blackboard (owned by its template); none before.
  engine::Ref<platform::graph::Blackboard> _bb;
  engine::Event<> OnClick;

  // Loads the card of Id and shows it; without card pools or an unknown card
  // the tile keeps what it showed, with a warning.
  engine::Routine UpdateUi();
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void ShowDetail();

 protected:
  void Start() override;

  BOOST_DESCRIBE_CLASS(DeckCardPreview, (engine::Behaviour),
                       (_portrait, _mana, _cardCount, _cardCountObj, Id, Count), (), ())
};

}  // namespace Corvane
