#pragma once

#include <boost/describe/class.hpp>

#include "engine/ui/TextGraphic.h"

#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class UiMeshText;
}

namespace Corvane {

class AgentProxy;
class CardDetail;
class ClientCard;
class ICardContext;

// One card in a fixed slot of a menu screen. Load takes the card's template
// from the card pools, a plain view of its type, places and sizes it in the
// slot, binds it to a stand-alone card carrying the card's variables,
// applies the variant's portrait and lets the context finish it; the
// callback gets the ready view.
//
// Rules:
// - At most one view at a time and no queue: Load while loading, while a
//   view is shown or while cancelling is ignored (its callback never runs).
// - Unload (and CleanUp) stops a running load at once: no callback, no view.
// - A template without a blackboard ends the load without a view; a
//   definition without a blackboard leaves the placed view until Unload.
// Main thread only; the load runs on Master.
class CardLoader : public engine::Behaviour {
 public:
  using Callback = std::function<void(engine::Ref<CardDetail>)>;

  float _zPosition = -5.0f;
  float _sizing = 0.22826087f;
  engine::Vector2 _anchoring;
  engine::Vector3 _rotation;
  engine::Ref<engine::UiMeshText> _artCredit;
  int32_t Rarity = 0;

  void Load(std::shared_ptr<ICardContext> ctx, Callback onComplete);
  bool Loading() const { return static_cast<bool>(_loading); }
  void Unload();
  void CleanUp();
  void RefreshSize();
  engine::Vector2 ContainerSize() const;
  void TurnOnEdgeGlow();
  std::string GetCardName() const;
  engine::Ref<CardDetail> Art() const { return _art; }
  engine::Ref<AgentProxy> Proxy() const { return _proxy; }
  engine::Behaviour& Master() { return _coroutineMaster ? *_coroutineMaster : *this; }
  void SetMaster(engine::Ref<engine::Behaviour> master) { _coroutineMaster = std::move(master); }

 private:
  engine::Routine LoadCard(std::string id);
  void StopLoad();

  engine::Ref<AgentProxy> _proxy;
  engine::Ref<CardDetail> _art;
  std::shared_ptr<ClientCard> _clientCard;
  engine::RoutineHandle _loading;
  bool _cancelling = false;
  Callback _onComplete;
  std::shared_ptr<ICardContext> _context;
  engine::Ref<engine::Behaviour> _coroutineMaster;

 public:
  BOOST_DESCRIBE_CLASS(CardLoader, (engine::Behaviour),
                       (_zPosition, _sizing, _anchoring, _rotation, _artCredit), (), ())
};

}  // namespace Corvane
