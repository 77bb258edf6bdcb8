#pragma once

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

enum class PlayState { Paused, Playing };
BOOST_DESCRIBE_ENUM(PlayState, Paused, Playing)
// What happens at the end of the timeline: Hold keeps evaluating the last
// frame while playing, Loop wraps the time, None stops (time back to 0).
enum class DirectorWrapMode { Hold, Loop, None };
BOOST_DESCRIBE_ENUM(DirectorWrapMode, Hold, Loop, None)
enum class DirectorUpdateMode { GameTime, UnscaledGameTime, Manual };
BOOST_DESCRIBE_ENUM(DirectorUpdateMode, GameTime, UnscaledGameTime, Manual)

// Plays a TimelineAsset on its object on the engine's clock.
//
// Play builds the graph (each unmuted track's mixer with one input per
// clip; OnGraphStart on each) if there is none, and plays from the current
// time; while playing, each Update advances the time by the frame's delta
// (scaled, or unscaled) and then evaluates: every mixer gets ProcessFrame
// with its inputs' weights at that time and its track's binding. The play
// call itself evaluates nothing: the first evaluation is at the next Update
// (time += that frame's delta). Pause keeps the time and the graph, Resume
// goes on; Stop destroys the graph (OnPlayableDestroy on every playable)
// and sets the time to 0. Evaluate builds the graph if needed and
// evaluates at the current time, also when paused. SetTime moves the time
// without evaluating. Manual update mode never advances by itself.
//
// Disabling stops; destruction destroys the graph. Main thread only.
class PlayableDirector : public Behaviour {
 public:
  PlayableDirector() = default;
  ~PlayableDirector() override;

  const Ref<TimelineAsset>& playableAsset() const { return asset_; }
  // A new asset stops the old one's graph.
  void SetPlayableAsset(Ref<TimelineAsset> asset);
  void Play(Ref<TimelineAsset> asset);

  double time() const { return time_; }
  void SetTime(double t);
  double duration() const { return asset_ ? asset_->duration() : 0.0; }
  PlayState state() const { return state_; }
  bool graphValid() const { return built_; }

  DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
  bool playOnAwake = false;

  void Play();
  void Pause();
  void Resume();
  void Stop();
  void Evaluate();

  // Binds a track of the asset to an object (its mixer gets it); a track
  // of no asset is accepted and simply never played.
  void SetGenericBinding(const TrackAsset* track, Ref<Object> binding);
  Ref<Object> GetGenericBinding(const TrackAsset* track) const;

  // The mixer of a track in the built graph, or null.
  std::shared_ptr<PlayableBehaviour> MixerOf(const TrackAsset* track) const;

  Event<PlayableDirector&> played;
  Event<PlayableDirector&> paused;
  Event<PlayableDirector&> stopped;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct TrackRun {
    const TrackAsset* track = nullptr;
    std::shared_ptr<PlayableBehaviour> mixer;
  };
  struct Binding {
    const TrackAsset* track = nullptr;
    Ref<Object> object;
  };
  void Build();
  void Teardown();
  void EvaluateAt(double time, double delta);

  Ref<TimelineAsset> asset_;
  double time_ = 0.0;
  double lastEvaluated_ = 0.0;
  PlayState state_ = PlayState::Paused;
  bool built_ = false;
  std::vector<TrackRun> runs_;
  std::vector<Binding> bindings_;

  BOOST_DESCRIBE_CLASS(PlayableDirector, (Behaviour), (extrapolationMode, timeUpdateMode, playOnAwake), (),
                       (asset_))
};

}  // namespace engine
