#pragma once

#include <cstdint>
#include <memory>

#include "battle/board/PlayerDataBinder.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class MeshRenderer;
class MeshText;
class Text;
}  // namespace engine

namespace Corvane {

class ActivationDrag;
class ClientArtifact;
class ClientEnchantment;
class Glow;

// The view of one artifact on its row: its durability number and whether
// it is used by activation or by targeting. Main thread only.
class ArtifactView : public engine::Behaviour {
 public:
  static constexpr const char* kIncreaseChargesSound = "combatShared_Artifact_IncreaseCharges";

  engine::Ref<engine::MeshText> DurabilityTextMesh;
  // The portrait the card's material shows on; may be absent.
  engine::Ref<engine::MeshRenderer> PortraitRenderer;
  // The usable glow; none: the artifact never glows.
  engine::Ref<Glow> GlowDriver;
  // The artifact's activation input; set by the battle input, none without.
  ActivationDrag* ActivationInput = nullptr;

  // Asserted for a missing artifact.
  void Initialize(const std::shared_ptr<ClientArtifact>& artifact);
  std::shared_ptr<ClientArtifact> Artifact() const { return _artifact.lock(); }
  // The owner's living id; 0 without one.
  int32_t PlayerLivingId() const;
  // The artifact's type is Activation or Targetable.
  bool ActivationOrTargeted() const;
  // The number shows the artifact's durability; a gain after the first
  // update plays the charge sound.
  void UpdateDurability(int32_t diff, bool firstUpdate);

 private:
  std::weak_ptr<ClientArtifact> _artifact;
};

// The count of enchantments that target the bound side, shown while above 0.
class EnchantmentCounter : public PlayerDataBinder {
 public:
  engine::Ref<engine::Text> _text;

  void BindToPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  void UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  void TargetedByEnchantment(ClientEnchantment& enchantment);
  void RemoveEnchantmentDestroyed(ClientEnchantment& enchantment);
  int32_t Count() const { return _count; }

 protected:
  void Awake() override { Show(); }

 private:
  void Show();

  int32_t _count = 0;
};

}  // namespace Corvane
