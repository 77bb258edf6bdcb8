/*
 * Passes playback calls on to a PlayableDirector and answers with neutral values when there is
 * none. Play does more than forward: it checks for a timeline, binds the face tracks and only then
 * starts the director.
 */
#include "battle/scene/hero/DirectorTimeline.h"

#include "battle/scene/hero/FaceFxTarget.h"
#include "battle/scene/hero/FaceFxTrack.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/timeline/PlayableDirector.h"

ENGINE_TYPE(Corvane::DirectorTimeline, engine::Behaviour);

namespace Corvane {

void DirectorTimeline::Awake() {
  // A director assigned beforehand is kept; the lookup only fills an empty reference.
  if (!Director) Director = gameObject().GetComponent<engine::PlayableDirector>();
}

double DirectorTimeline::time() const { return Director ? Director->time() : 0.0; }

void DirectorTimeline::SetTime(double t) {
  if (Director) Director->SetTime(t);
}

double DirectorTimeline::duration() const { return Director ? Director->duration() : 0.0; }

void DirectorTimeline::Evaluate() {
  if (Director) Director->Evaluate();
}

void DirectorTimeline::Play() {
  if (!Director || !Director->playableAsset()) {
    Tolvar::Log::Error("DirectorTimeline",
                       "DirectorTimeline: '" + gameObject().name() + "' has no timeline to play");
    return;
  }
  // Has to come before playing: FaceFxTrack::CreateTrackMixer reads the binding to give its clips
  // their target, and a later binding would miss that.
  BindFaceTracks();
  Director->Play();
}

void DirectorTimeline::BindFaceTracks() {
  const engine::Ref<engine::TimelineAsset>& asset = Director->playableAsset();
  if (!asset) return;
  const engine::Ref<engine::Component> face = RigRef<IFaceFxTarget>::Find(gameObject()).component();
  // Without a face component the tracks stay unbound and the rest of the timeline still plays.
  if (!face) return;
  // Only face tracks with no binding are touched, so one chosen elsewhere wins.
  for (const auto& track : asset->tracks)
    if (dynamic_cast<const Tolvar::Playables::FaceFxTrack*>(track.get()) &&
        !Director->GetGenericBinding(track.get()))
      Director->SetGenericBinding(track.get(), engine::Ref<engine::Object>(face.get()));
}

void DirectorTimeline::Pause() {
  if (Director) Director->Pause();
}

void DirectorTimeline::Resume() {
  if (Director) Director->Resume();
}

void DirectorTimeline::Stop() {
  if (Director) Director->Stop();
}

bool DirectorTimeline::IsPlaying() const {
  return Director && Director->state() == engine::PlayState::Playing;
}

}  // namespace Corvane
