/*
 * Fills a small preview pawn from a blackboard and the card it names. Initialize sets the colour
 * look first, then waits for the card pools, and only afterwards sets portrait, base stats, pawn
 * material and glow. UpdateText adds buffs to those base stats, so its numbers are complete only
 * once the load has finished. Materials copied here are handed to MaterialUnloader, which ties
 * them to this object's lifetime.
 */
#include "battle/board/PawnOnTheBench.h"

#include <memory>
#include <string>

#include "battle/board/Glow.h"
#include "battle/board/MaterialUnloader.h"
#include "battle/board/PawnLayoutTweaker.h"
#include "battle/board/SpringFollow.h"
#include "battle/graphs/ClientProxy.h"
#include "cards/view/CardMaterialSets.h"
#include "cards/view/ICardPools.h"
#include "cards/view/PawnDesignProperties.h"
#include "common/CardColors.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"
#include "ui/QualitySettingsDetector.h"

namespace Corvane {
namespace {
constexpr const char* kPawnOnTheBenchTag = "PawnOnTheBench";

// The pawn's portrait from its card's material set: on low quality the
// renderer's own material shows the opaque base at the pawn's framing with
// the foil switched by a property block; otherwise a copy of the pawn
// material (else of the opaque base), unloaded with the owner.
void SetPortraitMaterial(engine::MeshRenderer& portrait, engine::GameObject& owner, const MaterialSet& mats,
                         bool foil) {
  // The foil argument counts on this branch only; the copying branch below shows the source
  // material as it is.
  if (CardMaterialSets::CurrentQualityLevel() == QualitySettingsDetector::QualitySettingLevel::LowQuality) {
    engine::MaterialPropertyBlock block;
    block.SetFloat("_EnableFoils", foil ? 1.0f : 0.0f);
    if (engine::Ref<engine::Material> own = portrait.material()) {
      // Framing comes from the pawn material and the picture from the opaque base. Each is applied
      // only if present, so a set with one of them still changes that part.
      if (mats.Pawn) {
        own->SetTextureOffset("_MainTex", mats.Pawn->GetTextureOffset("_Base"));
        own->SetTextureScale("_MainTex", mats.Pawn->GetTextureScale("_Base"));
      }
      if (mats.OpaqueBase) own->SetMainTexture(mats.OpaqueBase->GetTexture("_Base"));
    }
    portrait.SetPropertyBlock(block);
    return;
  }
  const engine::Ref<engine::Material>& source = mats.Pawn ? mats.Pawn : mats.OpaqueBase;
  if (!source) return;
  // A copy is registered for unloading, never the source: the source belongs to the card's
  // material set, and unloading it with this owner would take it from its other users.
  engine::Ref<engine::Material> copy = engine::Material::Create(*source);
  portrait.SetSharedMaterial(copy);
  MaterialUnloader::UnloadMaterials({copy}, owner);
}

// A missing variable reads as 0, so a card without Power or Health counts as having a base of 0.
int32_t IntOf(const platform::graph::Blackboard& bb, const char* name) {
  const int32_t* v = bb.GetValue<int32_t>(name);
  return v ? *v : 0;
}
}  // namespace

engine::Routine PawnOnTheBench::Initialize(engine::Ref<platform::graph::Blackboard> bb, bool isLocalPlayer) {
  // Stored before the null check and before the load. Initialized() therefore turns true while the
  // card may still be loading, and stays false when the blackboard is null.
  _sourceBlackboard = bb;
  _glow = gameObject().GetComponent<Glow>();
  if (!bb) {
    Tolvar::Log::Warn(kPawnOnTheBenchTag, "A bench pawn was given no blackboard");
    co_return;
  }
  const auto* color = bb->GetValue<SharedConstants::Color>("Color");
  const bool* legendary = bb->GetValue<bool>("IsLegendary");
  const std::string* variant = bb->GetValue<std::string>("VariantId");
  const bool foil = variant && *variant == "Foil";
  if (!_colorRenderers.empty()) {
    // The look is read from a proxy used as data only, on an object of its own.
    engine::Ref<engine::GameObject> holder = engine::GameObject::Create("BenchPawnLook");
    // Deactivated before the proxy is added, so the proxy joins an object that is already
    // inactive.
    holder->SetActive(false);
    engine::Ref<AgentProxy> look = holder->AddComponent<AgentProxy>();
    look->Color = color ? *color : SharedConstants::Color::Colorless;
    look->Legendary = legendary && *legendary;
    look->Foil = foil;
    PawnDesignProperties::UpdatePawnAppearance(PawnDesignProperties::PawnType::Creature, _colorRenderers,
                                               *look);
    // Destroyed at once, before the first co_await, so the helper object does not outlive this
    // step while the card loads.
    engine::Object::DestroyImmediate(engine::Ref<engine::Object>(holder.get()));
  }
  const std::string* cardId = bb->GetValue<std::string>("CardID");
  ICardPools* pools = ICardPools::Current();
  if (cardId && pools) {
    // The pools fill this shared result during the wait. Its template and materials are tested
    // separately below, so a portrait can appear even when no card blackboard was found and the
    // stats stay at 0.
    auto result = std::make_shared<CardLoadResult>();
    co_await pools->TryGetCard(*cardId, result);
    engine::Ref<platform::graph::Blackboard> card =
        result->Template ? result->Template->GetComponent<platform::graph::Blackboard>()
                         : engine::Ref<platform::graph::Blackboard>();
    if (result->Materials && PortraitImage)
      if (std::shared_ptr<MaterialSet> mats = result->Materials->PawnMaterialSet(
              variant ? *variant : std::string(), CardMaterialSets::CurrentQualityLevel()))
        SetPortraitMaterial(*PortraitImage, gameObject(), *mats, foil);
    if (card) {
      _basePower = IntOf(*card, "Power");
      _baseHealth = IntOf(*card, "Health");
    } else {
      Tolvar::Log::Warn(kPawnOnTheBenchTag, "No card " + *cardId + " for a bench pawn");
    }
  } else {
    Tolvar::Log::Warn(kPawnOnTheBenchTag,
                      cardId ? "No card pools for a bench pawn" : "A bench pawn's blackboard names no card");
  }
  // Instance() rather than the defaults, whose materials are all empty: without a tuning holder
  // _pawnMaterial simply stays unset.
  if (engine::Ref<PawnLayoutTweaker> tuning = PawnLayoutTweaker::Instance())
    if (engine::Ref<engine::Material> m =
            tuning->GetPrimaryColorMaterial(color ? *color : SharedConstants::Color::Colorless, true)) {
      _pawnMaterial = engine::Material::Create(*m);
      MaterialUnloader::UnloadMaterials({_pawnMaterial}, gameObject());
    }
  // Reached after a failed card lookup too, so the glow is set for the side whether or not the
  // card was found.
  if (_glow) {
    if (isLocalPlayer)
      _glow->GlowUsable();
    else
      _glow->DisableGlow();
  }
}

// Health comes first, power second. Buffs are added to the stored base on each call and not
// accumulated: with base power 2, passing power 3 shows 5 however often it is called.
void PawnOnTheBench::UpdateText(int32_t health, int32_t power) {
  if (PowerTextMesh) PowerTextMesh->SetText(std::to_string(_basePower + power));
  if (HealthTextMesh) HealthTextMesh->SetText(std::to_string(_baseHealth + health));
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::PawnOnTheBench, engine::Behaviour);
