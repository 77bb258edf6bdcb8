/*
 * Keeps the durability number of an artifact's face in step with its card. Initialize waits for
 * the base face to bind, then records the card's health as the base that SetHealth compares later
 * values with. Hiding the durability lasts until Uninitialize, which turns it back on for the next
 * card.
 */
#include "cards/view/ArtifactCard.h"

#include <algorithm>

#include "battle/state/NetCard.h"
#include "cards/view/CardDesignProperties.h"
#include "cards/view/VisualComponents.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

engine::Routine ArtifactCard::Initialize(std::shared_ptr<NetCard> card,
                                         engine::Ref<engine::GameObject> proxyTemplate, std::string variant) {
  co_await CardDetail::Initialize(card, proxyTemplate, std::move(variant));
  if (!card) co_return;
  if (!_visualComponents)
    _visualComponents = gameObject().GetComponentInChildren<Corvane::VisualComponents>(true);
  _baseHealth = card->Health();
  _health = std::max(_baseHealth, 0);
  if (DurabilityTextMesh) DurabilityTextMesh->SetText(std::to_string(_health));
}

void ArtifactCard::SetHealth(int32_t v) {
  _health = std::max(v, 0);
  if (DurabilityTextMesh) DurabilityTextMesh->SetText(std::to_string(_health));
  if (_visualComponents && _visualComponents->Health) {
    if (auto r = _visualComponents->Health->gameObject().GetComponent<engine::MeshRenderer>()) {
      // StatState gets v unclamped: at -2 the text reads 0, but the state is worked out from -2
      // and the base.
      CardDesignProperties::SetStatsMaterialBlock(*r,
                                                  CardDesignProperties::StatState(v, _baseHealth, false, 0));
    }
  }
}

void ArtifactCard::ShowDuration(bool show) {
  if (_signatureElements.Toughness) _signatureElements.Toughness->gameObject().SetActive(show);
  if (DurabilityTextMesh) DurabilityTextMesh->gameObject().SetActive(show);
}

void ArtifactCard::HideDuration() { ShowDuration(false); }

void ArtifactCard::Uninitialize() {
  // Read before the base call, which may clear it. A face that was never bound is left as it is.
  const bool was = Initialized();
  CardDetail::Uninitialize();
  if (was) ShowDuration(true);
}

void ArtifactCard::SetVisible(bool visible) {
  CardDetail::SetVisible(visible);
  // Switches the text component and not its object, so SetVisible(true) does not bring back a
  // durability that HideDuration switched off.
  if (DurabilityTextMesh) DurabilityTextMesh->SetEnabled(visible);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::ArtifactCard, Corvane::CardDetail);
