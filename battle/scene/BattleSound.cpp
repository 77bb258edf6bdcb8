/*
 * Hands a battle sound to the AudioPlayer when one is found, otherwise straight to the audio
 * middleware; only the second path tests the hidden registry here.
 */
#include "battle/scene/BattleSound.h"

#include "audio/AudioPlayer.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "common/DynamicRef.h"
#include "engine/audio/AudioMiddleware.h"

namespace Corvane {

void PostBattleSound(std::string_view eventName, const engine::Ref<engine::GameObject>& emitter) {
  if (eventName.empty()) return;
  if (auto audio = DynamicRef<>::FindByType<AudioPlayer>()) {
    audio->PlaySound(eventName, emitter);
    return;
  }
  if (!BattleSceneUIEnabler::RegistryHidden()) engine::AudioMiddleware::PostEvent(eventName, emitter);
}

}  // namespace Corvane
