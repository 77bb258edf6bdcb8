/*
 * Declares a slot that toggles two portrait objects and leaves loading and showing the card to a
 * DeckCardPreview.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}
namespace platform::graph {
class Blackboard;
}

namespace Corvane {

class DeckCardPreview;

// A place for one card tile, shown filled, empty or hidden.
class DeckCardSlot : public engine::Behaviour {
 public:
  engine::Ref<DeckCardPreview> _portraitPreview;
  engine::Ref<engine::GameObject> _emptyPortrait, _filledPortrait;
  // Set by SetCard at once, before the card has loaded and whether or not it is found.
  bool IsFull = false;

  // An empty onInspect is allowed; inspect requests then do nothing.
  void SetCard(std::string id, int32_t count,
               std::function<void(const platform::graph::Blackboard&)> onInspect);
  void SetInvisible();

  BOOST_DESCRIBE_CLASS(DeckCardSlot, (engine::Behaviour), (_portraitPreview, _emptyPortrait, _filledPortrait),
                       (), ())
};

}  // namespace Corvane
