#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "cards/view/TapToInspect.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "platform/graph/Blackboard.h"

namespace engine {
class Image;
}  // namespace engine

namespace Corvane {

class AgentProxy;
class CardInspect;
class CardPreview;
class ClientLand;

// The land card a side shows: the land's blackboard (its graph host's), the
// 2D preview's portrait and frames, and a tap that opens the battle's
// inspect. Holds no game state. Main thread only.
class LandBehaviour : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _portrait, _topFrame, _bottomFrame;
  engine::Ref<TapToInspect> _tapListener;

  std::shared_ptr<ClientLand> Land() const { return _land.lock(); }
  engine::Ref<platform::graph::Blackboard> Blackboard() const { return _blackboard; }

  // Takes the land, the proxy's blackboard and the preview's images (a null
  // preview leaves them unset); with the land in a battle, finds the
  // tap-to-inspect handler (the parent's, then its own, else a new one) and
  // gives it the blackboard and the battle's inspector. Outside a battle no
  // handler is set up.
  void Initialize(const std::shared_ptr<ClientLand>& card, const engine::Ref<AgentProxy>& proxy,
                  const engine::Ref<CardPreview>& fromPreview, const engine::Ref<CardInspect>& inspector);

 private:
  std::weak_ptr<ClientLand> _land;
  engine::Ref<platform::graph::Blackboard> _blackboard;

 public:
  BOOST_DESCRIBE_CLASS(LandBehaviour, (engine::Behaviour), (_portrait, _topFrame, _bottomFrame, _tapListener),
                       (), ())
};

}  // namespace Corvane
