/*
 * Turns the passing of time into calls on a graph of mixers and clip playables. Build and Teardown
 * check built_ themselves, so the public calls can use them without asking whether a graph exists.
 * Update and Evaluate both reach the mixers through EvaluateAt, which keeps lastEvaluated_ so that
 * the next delta can be worked out. User hooks and event handlers run inside these calls and may
 * call back in, so state is mostly changed before they run.
 */
#include "engine/timeline/PlayableDirector.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::SetPlayableAsset(Ref<TimelineAsset> asset) {
  // Setting the same asset again keeps the time, the state and the graph.
  if (asset.get() == asset_.get()) return;
  // Runs hold raw track pointers, so the graph goes before the old asset is released.
  Teardown();
  asset_ = std::move(asset);
  time_ = 0.0;
  state_ = PlayState::Paused;
}

void PlayableDirector::Play(Ref<TimelineAsset> asset) {
  SetPlayableAsset(std::move(asset));
  Play();
}

void PlayableDirector::SetTime(double t) {
  // NaN would pass the check for negative values below and then stay in every later sum.
  if (!std::isfinite(t)) {
    Debug::LogError("PlayableDirector: the time is not a finite number", this);
    return;
  }
  time_ = t < 0.0 ? 0.0 : t;
}

void PlayableDirector::Play() {
  if (!asset_) {
    Debug::LogError("PlayableDirector: Play without a timeline", this);
    return;
  }
  Build();
  state_ = PlayState::Playing;
  played(*this);
}

void PlayableDirector::Pause() {
  if (state_ != PlayState::Playing) return;
  state_ = PlayState::Paused;
  paused(*this);
}

void PlayableDirector::Resume() {
  if (!asset_ || state_ == PlayState::Playing) return;
  Build();
  state_ = PlayState::Playing;
}

void PlayableDirector::Stop() {
  // Read before Teardown clears built_. A graph built by Evaluate while paused counts too, and a
  // second Stop raises no event.
  const bool wasLive = built_ || state_ == PlayState::Playing;
  Teardown();
  time_ = 0.0;
  state_ = PlayState::Paused;
  if (wasLive) stopped(*this);
}

void PlayableDirector::Evaluate() {
  if (!asset_) return;
  Build();
  // A graph built just now gives delta 0. Moving from 2.0 to 1.5 with SetTime gives -0.5.
  EvaluateAt(time_, time_ - lastEvaluated_);
}

void PlayableDirector::SetGenericBinding(const TrackAsset* track, Ref<Object> binding) {
  for (Binding& b : bindings_)
    if (b.track == track) {
      b.object = std::move(binding);
      return;
    }
  bindings_.push_back({track, std::move(binding)});
}

Ref<Object> PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
  for (const Binding& b : bindings_)
    if (b.track == track) return b.object;
  return {};
}

std::shared_ptr<PlayableBehaviour> PlayableDirector::MixerOf(const TrackAsset* track) const {
  for (const TrackRun& r : runs_)
    if (r.track == track) return r.mixer;
  return nullptr;
}

void PlayableDirector::Start() {
  if (playOnAwake && asset_ && state_ != PlayState::Playing) Play();
}

void PlayableDirector::Update() {
  if (state_ != PlayState::Playing || timeUpdateMode == DirectorUpdateMode::Manual || !asset_) return;
  const double dt =
      timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? Time::unscaledDeltaTime : Time::deltaTime;
  const double end = duration();
  double t = time_ + dt;
  if (t >= end) {
    switch (extrapolationMode) {
      case DirectorWrapMode::Hold:
        t = end;
        break;
      case DirectorWrapMode::Loop:
        // With end = 2, t = 2.2 wraps to 0.2. An empty timeline uses 0, since fmod by zero gives
        // NaN.
        t = end > 0.0 ? std::fmod(t, end) : 0.0;
        break;
      case DirectorWrapMode::None:
        // The last frame is still shown once, then the timeline stops.
        time_ = end;
        EvaluateAt(end, end - lastEvaluated_);
        Stop();
        return;
    }
  }
  time_ = t;
  EvaluateAt(time_, time_ - lastEvaluated_);
}

void PlayableDirector::OnDisable() { Stop(); }

void PlayableDirector::OnDestroy() { Teardown(); }

void PlayableDirector::Build() {
  if (built_ || !asset_) return;
  // Set before the factories run, so one that calls back into Build returns at once.
  built_ = true;
  lastEvaluated_ = time_;
  GameObject& owner = gameObject();
  for (const auto& track : asset_->tracks) {
    if (!track || track->muted) continue;
    std::shared_ptr<PlayableBehaviour> mixer =
        track->CreateTrackMixer(*this, owner, static_cast<int>(track->clips.size()));
    if (!mixer) mixer = std::make_shared<PlayableBehaviour>();
    mixer->duration = track->end();
    mixer->inputs.clear();
    for (const TimelineClip& clip : track->clips) {
      std::shared_ptr<PlayableBehaviour> input =
          clip.asset ? clip.asset->CreatePlayable(*this, owner) : nullptr;
      // An empty playable keeps input i matched to clip i, which EvaluateAt relies on.
      if (!input) input = std::make_shared<PlayableBehaviour>();
      mixer->inputs.push_back({std::move(input), 0.0f});
    }
    // Clips may size themselves when their playables are made.
    mixer->duration = track->end();
    runs_.push_back({track.get(), std::move(mixer)});
  }
  // Starts hooks after all runs exist, so a hook can find any track's mixer through MixerOf.
  for (const TrackRun& r : runs_) {
    for (const PlayableInput& in : r.mixer->inputs) in.behaviour->OnGraphStart();
    r.mixer->OnGraphStart();
  }
}

void PlayableDirector::Teardown() {
  if (!built_) return;
  // Cleared first, so a Teardown called from a destroy hook does nothing.
  built_ = false;
  // Moved out first: a playable's destroy hook may reach back into this
  // director (a new Play builds a fresh graph).
  std::vector<TrackRun> runs = std::move(runs_);
  runs_.clear();
  for (const TrackRun& r : runs) {
    for (const PlayableInput& in : r.mixer->inputs) in.behaviour->OnPlayableDestroy();
    r.mixer->OnPlayableDestroy();
  }
}

void PlayableDirector::EvaluateAt(double time, double delta) {
  const FrameData frame{time, delta, this};
  lastEvaluated_ = time;
  // A copy: a mixer may stop or rebuild this director while it runs.
  const std::vector<TrackRun> runs = runs_;
  for (const TrackRun& r : runs) {
    const auto& clips = r.track->clips;
    // Checks both sizes, because either list may have changed since Build.
    for (std::size_t i = 0; i < r.mixer->inputs.size() && i < clips.size(); ++i)
      r.mixer->inputs[i].weight = clips[i].WeightAt(time);
    Ref<Object> binding = GetGenericBinding(r.track);
    r.mixer->ProcessFrame(frame, binding.get());
  }
}

}  // namespace engine
