#pragma once

#include <boost/describe/class.hpp>

#include "battle/scene/character/CharacterRigs.h"
#include "engine/Behaviour.h"

namespace engine {
class PlayableDirector;
}

namespace Corvane {

// The timeline player the character's event receiver drives, over the
// director on the same object (found when the component is created, or the
// one set in `Director`). Playing binds each face track that has no binding
// to the facial animation on this object. Without a director or a timeline, Play logs one
// error and plays nothing: duration and time read 0 and IsPlaying false, so
// the receiver's play ends at once and the model keeps its pose.
// Main thread only.
class DirectorTimeline : public engine::Behaviour, public ITimelinePlayer {
 public:
  engine::Ref<engine::PlayableDirector> Director;

  double time() const override;
  void SetTime(double t) override;
  double duration() const override;
  void Evaluate() override;
  void Play() override;
  void Pause() override;
  void Resume() override;
  void Stop() override;
  bool IsPlaying() const override;

 protected:
  void Awake() override;

 private:
  void BindFaceTracks();

  BOOST_DESCRIBE_CLASS(DirectorTimeline, (engine::Behaviour), (Director), (), ())
};

}  // namespace Corvane
