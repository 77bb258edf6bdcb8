/*
 * Shows an artifact's durability and tells how it is used, and counts the enchantments on a
 * player. ArtifactView only observes its artifact through a weak pointer, so every query locks it
 * first and has an answer for when it is gone. EnchantmentCounter changes its count through the
 * bound player's two events and redraws after each.
 */
#include "battle/board/ArtifactView.h"

#include <string>

#include "audio/AudioPlayer.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientPlayer.h"
#include "common/CardEnums.h"
#include "common/DynamicRef.h"
#include "common/GraphNames.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

void ArtifactView::Initialize(const std::shared_ptr<ClientArtifact>& artifact) {
  Tolvar::Log::Assert(static_cast<bool>(artifact), "Artifact is not passed in as type Artifact");
  // Stored even when null; the view then answers as one without an artifact.
  _artifact = artifact;
}

int32_t ArtifactView::PlayerLivingId() const {
  auto artifact = _artifact.lock();
  const NetPlayer* owner = artifact ? artifact->Player() : nullptr;
  return owner ? owner->LivingID() : 0;
}

bool ArtifactView::ActivationOrTargeted() const {
  auto artifact = _artifact.lock();
  if (!artifact || !artifact->BBVariables) return false;
  SharedConstants::ArtifactType type{};
  // An artifact whose type was never set counts as neither kind.
  if (!artifact->BBVariables->TryGetValue(SharedConstants::ArtifactTypeString, type)) return false;
  return type == SharedConstants::ArtifactType::Activation ||
         type == SharedConstants::ArtifactType::Targetable;
}

void ArtifactView::UpdateDurability(int32_t diff, bool firstUpdate) {
  auto artifact = _artifact.lock();
  if (!artifact) return;
  // The number is read from the artifact, not worked out from diff, so losses and the first update
  // refresh it too. A diff of -1 changes the text and then returns without a sound.
  if (DurabilityTextMesh) DurabilityTextMesh->SetText(std::to_string(artifact->Health()));
  if (diff < 1 || firstUpdate) return;
  if (engine::Ref<AudioPlayer> audio = DynamicRef<>::FindByType<AudioPlayer>())
    audio->PlaySound(kIncreaseChargesSound);
}

void EnchantmentCounter::BindToPlayer(const std::shared_ptr<ClientPlayer>& player) {
  if (!player) return;
  player->OnTargetedByEnchantment.Add(this, &EnchantmentCounter::TargetedByEnchantment);
  player->OnTargetedEnchantmentDestroyed.Add(this, &EnchantmentCounter::RemoveEnchantmentDestroyed);
}

void EnchantmentCounter::UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) {
  if (!player) return;
  player->OnTargetedByEnchantment.Remove(this, &EnchantmentCounter::TargetedByEnchantment);
  player->OnTargetedEnchantmentDestroyed.Remove(this, &EnchantmentCounter::RemoveEnchantmentDestroyed);
}

void EnchantmentCounter::TargetedByEnchantment(ClientEnchantment&) {
  ++_count;
  Show();
}

void EnchantmentCounter::RemoveEnchantmentDestroyed(ClientEnchantment&) {
  --_count;
  Show();
}

// Also called from Awake, so a counter of 0 is hidden before any event arrives. Without a text the
// count is still kept.
void EnchantmentCounter::Show() {
  if (!_text) return;
  _text->SetText(std::to_string(_count));
  _text->gameObject().SetActive(_count > 0);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::ArtifactView, engine::Behaviour);
ENGINE_TYPE(Corvane::EnchantmentCounter, Corvane::PlayerDataBinder);
