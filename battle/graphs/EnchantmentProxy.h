#pragma once

#include <cstdint>
#include <vector>

#include "battle/graphs/ClientProxy.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace Corvane {

// The graph proxy of an enchantment, which is also what its view shows: no
// animator, no materials, its own scene object as the visual object and no
// attachment point. The battle object comes from Initialize. Main thread
// only.
class EnchantmentProxy final : public ClientProxy {
 public:
  engine::Ref<ClientStateBehaviour> ClientState() const override;
  int32_t PlayerLivingID() const override;
  int32_t LivingID() const override;

  engine::Ref<engine::Animator> Animator() const { return {}; }
  std::vector<engine::Ref<engine::Material>> Materials() const { return {}; }
  engine::GameObject& VisualObject() const { return gameObject(); }
  engine::Ref<engine::Transform> AttachmentTransform() const { return {}; }

  // The enchantment's graphs of one trigger class (none asserts "Null
  // Trigger Received for Enchantment {0}").
  engine::Routine RunBehaviourTree(const engine::TypeInfo* triggerType);
};

}  // namespace Corvane
