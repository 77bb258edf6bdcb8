#pragma once

#include "audio/AudioPlayer.h"
#include "common/DynamicRef.h"

namespace Corvane {

// The scene's audio player, or an empty reference when none is loaded.
inline engine::Ref<AudioPlayer> CurrentAudioPlayer() { return DynamicRef<>::FindByType<AudioPlayer>(); }

}  // namespace Corvane
