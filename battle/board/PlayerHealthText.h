#pragma once

#include <memory>

#include "battle/board/PlayerDataBinder.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

namespace Corvane {

class HealthPopup;
struct DeltaVFXChange;

// A side's hero health as a number that pops each change ("+2", "-3").
// Main thread only.
class PlayerHealthText : public PlayerDataBinder {
 public:
  void BindToPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  void UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  void ChangeText(int32_t val);

  engine::Ref<engine::Text> Text() const { return _text; }
  const std::shared_ptr<DeltaVFXChange>& HealthValueChange() const { return _healthValueChangeVfx; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<ClientPlayer> _player;
  engine::Ref<engine::Text> _text;
  engine::Ref<HealthPopup> _healthVfx;
  std::shared_ptr<DeltaVFXChange> _healthValueChangeVfx;
};

// The opponent's copy of the health widget.
class OpponentHealthText final : public PlayerHealthText {};

}  // namespace Corvane
