/*
 * Connects a land card's view to its land, its graph blackboard and the tap that opens the inspect
 * view. The land is held weakly, so Land() returns null once its other owners let go.
 */
#include "battle/board/LandBehaviour.h"

#include "battle/graphs/ClientProxy.h"
#include "battle/state/ClientLand.h"
#include "cards/view/CardInspect.h"
#include "cards/view/CardPreview.h"
#include "cards/view/TapToInspect.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Image.h"

namespace Corvane {

void LandBehaviour::Initialize(const std::shared_ptr<ClientLand>& card, const engine::Ref<AgentProxy>& proxy,
                               const engine::Ref<CardPreview>& fromPreview,
                               const engine::Ref<CardInspect>& inspector) {
  _land = card;
  _blackboard = proxy ? proxy->gameObject().GetComponent<platform::graph::Blackboard>()
                      : engine::Ref<platform::graph::Blackboard>();
  // A null proxy clears the blackboard, whereas a null preview keeps the images that an earlier
  // call stored. Both steps come before the battle check, so they also apply outside a battle.
  if (fromPreview) {
    _portrait = fromPreview->Portrait;
    _topFrame = fromPreview->TopFrame;
    _bottomFrame = fromPreview->BottomFrame;
  }
  if (!card || !card->ClientState()) return;
  engine::Transform* parent = transform().parent();
  engine::Ref<TapToInspect> tap = parent ? parent->gameObject().GetComponent<TapToInspect>() : nullptr;
  if (!tap) tap = gameObject().GetComponent<TapToInspect>();
  if (!tap) tap = gameObject().AddComponent<TapToInspect>();
  _tapListener = tap;
  tap->Initialize(_blackboard, inspector);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::LandBehaviour, engine::Behaviour);
