#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/TimelineAsset.h"

namespace Corvane {
class IFaceFxTarget;
}

namespace Tolvar::Playables {

// One frame of one face clip: while its weight is above zero it drives the
// bound character's line, in step with the timeline, and posts the line's
// audio event ("play_<line>", lower case) once per activation when the
// clip's local time reaches SoundStart and the timeline runs forwards.
class FaceFxBehaviour : public engine::PlayableBehaviour {
 public:
  std::string Line;
  bool PlaySound = true;
  double SoundStart = -1.0;
  double AnimStart = -1.0;
  double localTime = 0.0;

  void Execute(const engine::FrameData& frame, engine::Component& character, float weight, double time,
               float duration);
  void OnPlayableDestroy() override;
  bool SoundPosted() const { return _soundRunning; }

 private:
  Corvane::IFaceFxTarget* Target() const;

  bool _lastActive = false;
  double _prevTime = 0.0;
  bool _soundRunning = false;
  engine::Ref<engine::Component> _character;
};

// A face clip: the line it speaks. Its length is the character's animation
// "Default_<line>" plus the clip's ease times (1 s without a character or a
// line), recomputed whenever the line or ease times change.
class FaceFxClip : public engine::PlayableAsset {
 public:
  std::string SpeakLine;
  bool PlaySound = true;

  void SetClip(engine::TimelineClip* clip);
  void SetTargetFaceFx(engine::Ref<engine::Component> target) { _targetFaceFx = std::move(target); }
  double duration() const override;
  bool IsDirty() const;
  std::shared_ptr<engine::PlayableBehaviour> CreatePlayable(engine::PlayableDirector& director,
                                                            engine::GameObject& owner) override;
  const std::shared_ptr<FaceFxBehaviour>& behaviourScriptable() const { return _playable; }

 private:
  void Update() const;

  engine::Ref<engine::Component> _targetFaceFx;
  engine::TimelineClip* _clip = nullptr;
  std::shared_ptr<FaceFxBehaviour> _playable;
  mutable float _duration = 1.0f;
  mutable std::string _oldLine;
  mutable double _oldEaseIn = 0.0;
  mutable double _oldEaseOut = 0.0;
  mutable bool _dirty = true;
  bool _init = false;
};

// Feeds each face clip its weight and the timeline time, when the bound
// object is a face target.
class FaceFxMixer : public engine::PlayableBehaviour {
 public:
  void ProcessFrame(const engine::FrameData& frame, engine::Object* binding) override;
};

// Clips: FaceFxClip; binding: the character's face component. As data:
// {"type": "FaceFxTrack", "clips": [{"start", "easeIn", "easeOut",
//  "line": "Greeting", "playSound": true}]}.
class FaceFxTrack : public engine::TrackAsset {
 public:
  std::shared_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableDirector& director,
                                                              engine::GameObject& owner,
                                                              int inputCount) override;
};

}  // namespace Tolvar::Playables
