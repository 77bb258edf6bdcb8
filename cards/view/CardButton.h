#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventInterfaces.h"

namespace Corvane {

class CardBehaviour;
class NetCard;

// A card used as a button: it grows a little under the pointer, more while
// pressed, and shrinks back to its original scale when the pointer leaves.
// Only a card bound to a battle card reacts, and only while this component
// is enabled. The scaling runs on the card's spring mover over the tuning's
// hover time. Main thread only.
class CardButton : public engine::Behaviour,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
 public:
  std::shared_ptr<NetCard> Card() const;
  void ChangeState(engine::Vector3 size);

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;

 private:
  CardBehaviour* Behaviour() const;
  engine::Ref<CardBehaviour> _behaviour;

 public:
  BOOST_DESCRIBE_CLASS(CardButton, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane
