#include "battle/board/PawnOnTheBench.h"

#include <memory>
#include <string>

#include "app/Log.h"
#include "app/SharedConstants.h"
#include "battle/board/Glow.h"
#include "battle/board/MaterialUnloader.h"
#include "battle/board/PawnLayoutTweaker.h"
#include "battle/board/SpringFollow.h"
#include "cards/view/ICardPools.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {
constexpr const char* kTag = "PawnOnTheBench";

int32_t IntOf(const platform::graph::Blackboard& bb, const char* name) {
  const int32_t* v = bb.GetValue<int32_t>(name);
  return v ? *v : 0;
}
}  // namespace

engine::Routine PawnOnTheBench::Initialize(engine::Ref<platform::graph::Blackboard> bb, bool isLocalPlayer) {
  _sourceBlackboard = bb;
  _glow = gameObject().GetComponent<Glow>();
  if (!bb) {
    Tolvar::Log::Warn(kTag, "A bench pawn was given no blackboard");
    co_return;
  }
  const std::string* cardId = bb->GetValue<std::string>("CardID");
  ICardPools* pools = ICardPools::Current();
  if (cardId && pools) {
    auto result = std::make_shared<CardLoadResult>();
    co_await pools->TryGetCard(*cardId, result);
    engine::Ref<platform::graph::Blackboard> card =
        result->Template ? result->Template->GetComponent<platform::graph::Blackboard>()
                         : engine::Ref<platform::graph::Blackboard>();
    if (card) {
      _basePower = IntOf(*card, "Power");
      _baseHealth = IntOf(*card, "Health");
    } else {
      Tolvar::Log::Warn(kTag, "No card " + *cardId + " for a bench pawn");
    }
  } else {
    Tolvar::Log::Warn(kTag,
                      cardId ? "No card pools for a bench pawn" : "A bench pawn's blackboard names no card");
  }
  const auto* color = bb->GetValue<SharedConstants::Color>("Color");
  if (engine::Ref<PawnLayoutTweaker> tuning = PawnLayoutTweaker::Instance())
    if (engine::Ref<engine::Material> m =
            tuning->GetPrimaryColorMaterial(color ? *color : SharedConstants::Color::Colorless, true)) {
      _pawnMaterial = engine::Material::Create(*m);
      MaterialUnloader::UnloadMaterials({_pawnMaterial}, gameObject());
    }
  if (_glow) {
    if (isLocalPlayer)
      _glow->GlowUsable();
    else
      _glow->DisableGlow();
  }
}

void PawnOnTheBench::UpdateText(int32_t health, int32_t power) {
  if (PowerTextMesh) PowerTextMesh->SetText(std::to_string(_basePower + power));
  if (HealthTextMesh) HealthTextMesh->SetText(std::to_string(_baseHealth + health));
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::PawnOnTheBench, engine::Behaviour);
