#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/TimelineAsset.h"

namespace Tolvar::Playables {

// One ambient clip's playable: its target colour and the scene's ambient
// light when it was made, given back when it goes.
class AmbientLightBehaviour : public engine::PlayableBehaviour {
 public:
  engine::Color AmbientColor;
  engine::Color OrigColor;
  void OnPlayableDestroy() override;
};

class AmbientLightClip : public engine::PlayableAsset {
 public:
  engine::Color AmbientColor;
  std::shared_ptr<engine::PlayableBehaviour> CreatePlayable(engine::PlayableDirector& director,
                                                            engine::GameObject& owner) override;
};

// Blends the scene's ambient light: one clip of weight w from its original
// light toward its colour; two from the first's colour to the second's by
// the second's weight; three or more give black; none leave it alone.
class AmbientLightMixer : public engine::PlayableBehaviour {
 public:
  void ProcessFrame(const engine::FrameData& frame, engine::Object* binding) override;
};

// As data: {"type": "AmbientLightTrack", "clips": [{"start", "duration",
// "easeIn", "easeOut", "color": {"r", "g", "b", "a"}}]}.
class AmbientLightTrack : public engine::TrackAsset {
 public:
  std::shared_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableDirector& director,
                                                              engine::GameObject& owner,
                                                              int inputCount) override;
};

}  // namespace Tolvar::Playables
