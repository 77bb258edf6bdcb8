#include "battle/board/ManaBondGem.h"

#include "battle/scene/BattleSceneUIEnabler.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"

namespace Corvane {

namespace {
// Through the scene's visibility registry: a gem redrawn while the board is
// hidden under an intro stays hidden and shows its new look when it returns.
void SetOn(const engine::Ref<engine::Image>& image, bool on) {
  SceneVisibility::SetImageEnabled(engine::Ref<engine::Graphic>(image), on);
}

engine::Routine DisableWhenDead(engine::Ref<engine::ParticleSystem> effect) {
  while (effect && effect->IsAlive()) co_await engine::NextFrame{};
  if (effect) effect->gameObject().SetActive(false);
}
}  // namespace

void PlayParticlesAndDisable(engine::Behaviour& host, const engine::Ref<engine::ParticleSystem>& effect) {
  if (!effect) return;
  effect->gameObject().SetActive(true);
  effect->Play();
  if (host.isActiveAndEnabled()) host.StartCoroutine(DisableWhenDead(effect));
}

void ManaBondGem::SetMana(ManaType manaType) {
  gameObject().SetActive(manaType != ManaType::Disabled);
  SetOn(_gemImage, manaType == ManaType::Standard || manaType == ManaType::Reserved);
  // A fragile gem that gets reserved keeps its temporary look under the overlay.
  SetOn(_tempGemImage,
        manaType == ManaType::Fragile || (manaType == ManaType::Reserved && _manaType == ManaType::Fragile));
  SetOn(_reservedGemImage, manaType == ManaType::Reserved);
  if (manaType != _manaType) {
    switch (manaType) {
      case ManaType::Reserved:
        PlayParticlesAndDisable(*this, _onEnableReservedGemVFX);
        break;
      case ManaType::Fragile:
        PlayParticlesAndDisable(*this, _onEnableTempGemVFX);
        break;
      case ManaType::Standard:
        PlayParticlesAndDisable(*this, _onEnableVFX);
        break;
      case ManaType::Empty:
      case ManaType::Disabled:
        break;
    }
  }
  if (_TempGemPersistentVFX) _TempGemPersistentVFX->gameObject().SetActive(manaType == ManaType::Fragile);
  _manaType = manaType;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::ManaBondGem, engine::Behaviour);
