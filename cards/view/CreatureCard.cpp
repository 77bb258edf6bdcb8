/*
 * Shows a creature's power and health on its card face and colours each by comparing it with a
 * reference value. Initialize takes the stats from the card once the base face is done; later
 * setters store a new value, rewrite its text and colour it again. A text or symbol the face lacks
 * is skipped, while the stored value still changes.
 */
#include "cards/view/CreatureCard.h"

#include "battle/state/NetCard.h"
#include "cards/view/CardDesignProperties.h"
#include "cards/view/VisualComponents.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

engine::Routine CreatureCard::Initialize(std::shared_ptr<NetCard> card,
                                         engine::Ref<engine::GameObject> proxyTemplate, std::string variant) {
  // The card is copied into the call, not moved, because it is read again afterwards. Without a
  // card the base part still runs and the stats keep their values.
  co_await CardDetail::Initialize(card, proxyTemplate, std::move(variant));
  if (!card) co_return;
  if (!_visualComponents)
    _visualComponents = gameObject().GetComponentInChildren<Corvane::VisualComponents>(true);
  _maxHealth = card->MaxHealth();
  _baseMaxHealth = card->BaseMaxHealth();
  _basePower = card->BasePower();
  _power = card->Power();
  _health = card->Health();
  if (PowerTextMesh) PowerTextMesh->SetText(std::to_string(_power));
  if (HealthTextMesh) HealthTextMesh->SetText(std::to_string(_health));
  Colour(true, _health, _baseMaxHealth, true, _maxHealth);
  Colour(false, _power, _basePower, false, 0);
}

engine::MeshRenderer* CreatureCard::Symbol(bool health) const {
  if (!_visualComponents) return nullptr;
  const engine::Ref<engine::Transform>& anchor =
      health ? _visualComponents->Health : _visualComponents->Power;
  if (!anchor) return nullptr;
  return anchor->gameObject().GetComponent<engine::MeshRenderer>().get();
}

// The first flag picks the symbol; isHealth and max only go into the state. They differ on
// purpose: SetHealth passes true and then false, which leaves the maximum out.
void CreatureCard::Colour(bool health, int32_t current, int32_t base, bool isHealth, int32_t max) {
  if (engine::MeshRenderer* r = Symbol(health)) {
    CardDesignProperties::SetStatsMaterialBlock(
        *r, CardDesignProperties::StatState(current, base, isHealth, max));
  }
}

void CreatureCard::SetPower(int32_t v) {
  _power = v;
  if (PowerTextMesh) PowerTextMesh->SetText(std::to_string(v));
  auto card = ClientCard();
  // The live card's base value comes first; the stored one serves when there is no card.
  Colour(false, v, card ? card->BasePower() : _basePower, false, 0);
}

void CreatureCard::SetHealth(int32_t v) {
  _health = v;
  if (HealthTextMesh) HealthTextMesh->SetText(std::to_string(v));
  auto card = ClientCard();
  Colour(true, v, card ? card->BaseMaxHealth() : _baseMaxHealth, false, 0);
}

void CreatureCard::SetStatsForTransformation(int32_t power, int32_t health) {
  // Current and base become equal, so a change to 5 power compares 5 with 5.
  _power = _basePower = power;
  _health = _maxHealth = _baseMaxHealth = health;
  if (PowerTextMesh) PowerTextMesh->SetText(std::to_string(power));
  if (HealthTextMesh) HealthTextMesh->SetText(std::to_string(health));
  Colour(true, health, health, false, 0);
  Colour(false, power, power, false, 0);
}

void CreatureCard::SetVisible(bool visible) {
  CardDetail::SetVisible(visible);
  if (PowerTextMesh) PowerTextMesh->SetEnabled(visible);
  if (HealthTextMesh) HealthTextMesh->SetEnabled(visible);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CreatureCard, Corvane::CardDetail);
