#pragma once

#include <string_view>

#include "engine/GameObject.h"

namespace Corvane {

// Posts a sound of the battle scene on an emitter through the application's
// audio player; a battle run without the application (headless) posts it to
// the audio layer itself, on the same emitter and under the same rule: no
// sound while the scene's registry is hidden. An empty name posts nothing.
// Main thread only.
void PostBattleSound(std::string_view eventName, const engine::Ref<engine::GameObject>& emitter);

}  // namespace Corvane
