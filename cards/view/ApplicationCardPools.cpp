/*
 * Loads the card templates once, when the object wakes, and registers the pools built from them
 * with ICardPools as the default.
 */
#include "cards/view/ApplicationCardPools.h"

#include "cards/view/BattleCardViews.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::ApplicationCardPools, engine::Behaviour);

namespace Corvane {

ApplicationCardPools::~ApplicationCardPools() = default;

void ApplicationCardPools::Awake() {
  // A repeated Awake keeps the pools, since SetDefault was given a raw pointer to them.
  if (_pools) return;
  _pools = std::make_unique<ContentCardPools>(
      ContentCardPools::LoadFolders(BattleCardViews::CardFolders(engine::Application::streamingAssetsPath())),
      engine::Ref<engine::Transform>(&transform()));
  ICardPools::SetDefault(_pools.get());
}

void ApplicationCardPools::OnDestroy() { _pools.reset(); }

}  // namespace Corvane
