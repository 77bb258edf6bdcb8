/*
 * Loads face tracks from JSON and plays their clips on a character's facial animation.
 * ReadFaceTrack builds the clips, CreateTrackMixer gives each its target and timeline entry, and
 * CreatePlayable makes the behaviour that runs it. FaceFxClip::Update works out the length and
 * start times from the animation and ease times. On each frame the mixer hands weight and time to
 * FaceFxBehaviour::Execute, which detects entering and leaving a clip by comparing with the
 * previous call.
 */
#include "battle/scene/hero/FaceFxTrack.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include <boost/json.hpp>

#include "battle/scene/hero/FaceFxTarget.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/timeline/PlayableDirector.h"

namespace Tolvar::Playables {

namespace {

constexpr float kActiveWeight = std::numeric_limits<float>::denorm_min();

std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A missing "clips" gives an empty track, and a missing "line" or "playSound" keeps the clip's
// default; a value of the wrong type throws.
std::shared_ptr<engine::TrackAsset> ReadFaceTrack(const boost::json::object& track) {
  auto made = std::make_shared<FaceFxTrack>();
  const auto* clips = track.if_contains("clips");
  if (!clips) return made;
  if (!clips->is_array()) throw std::invalid_argument("clips: not an array");
  for (const auto& entry : clips->as_array()) {
    const auto* o = entry.if_object();
    if (!o) throw std::invalid_argument("clips: an entry is not an object");
    engine::TimelineClip clip = engine::TimelineAsset::ReadClipTiming(*o);
    auto asset = std::make_shared<FaceFxClip>();
    if (const auto* line = o->if_contains("line")) {
      if (!line->is_string()) throw std::invalid_argument("clip.line: not a string");
      asset->SpeakLine = std::string(line->as_string());
    }
    if (const auto* sound = o->if_contains("playSound")) {
      if (!sound->is_bool()) throw std::invalid_argument("clip.playSound: not a boolean");
      asset->PlaySound = sound->as_bool();
    }
    clip.asset = std::move(asset);
    made->clips.push_back(std::move(clip));
  }
  return made;
}

// The comma expression registers the reader during static initialisation and yields true for the
// constant.
const bool kFaceFxTrackRegistered =
    (engine::TimelineAsset::RegisterTrackType("FaceFxTrack", &ReadFaceTrack), true);

}  // namespace

Corvane::IFaceFxTarget* FaceFxBehaviour::Target() const {
  return _character ? dynamic_cast<Corvane::IFaceFxTarget*>(_character.get()) : nullptr;
}

void FaceFxBehaviour::Execute(const engine::FrameData&, engine::Component& character, float weight,
                              double time, float duration) {
  // Kept so that OnPlayableDestroy, which receives no character, can still reset the face.
  _character = engine::Ref<engine::Component>(&character);
  Corvane::IFaceFxTarget* target = Target();
  const bool active = weight > kActiveWeight;
  if (active && target) {
    // _prevTime is updated on inactive frames too, so on entry this is one frame's step and not
    // the time since the clip last played.
    const double diff = time - _prevTime;
    if (!_lastActive) {
      // A timeline played backwards enters the clip at its end.
      localTime = diff > 0.0 ? 0.0 : static_cast<double>(duration);
      target->SetCinematicMode(true);
      target->SetCurrentAnimation(Line);
    }
    localTime += diff;
    if (diff > 0.0 && localTime >= SoundStart && !_soundRunning && PlaySound) {
      engine::AudioMiddleware::PostEvent(Lower("Play_" + Line),
                                         engine::Ref<engine::GameObject>(&character.gameObject()));
      // Stays set until the clip goes inactive, which limits the event to one per activation.
      _soundRunning = true;
    }
    // During the ease-in localTime is below AnimStart, so the animation is held at 0 while the
    // weight rises.
    target->UpdateAnimation(static_cast<float>(std::max(0.0, localTime - AnimStart)), false, weight);
  } else if (!active && _lastActive) {
    _soundRunning = false;
    localTime = 0.0;
    if (target) target->Reset(false);
  }
  _prevTime = time;
  // Requires a target too, so one that appears in mid-clip still gets the entry steps above.
  _lastActive = active && target != nullptr;
}

void FaceFxBehaviour::OnPlayableDestroy() {
  if (Corvane::IFaceFxTarget* target = Target()) target->Reset(false);
}

void FaceFxClip::SetClip(engine::TimelineClip* clip) {
  _clip = clip;
  _dirty = true;
}

bool FaceFxClip::IsDirty() const {
  // The null test comes first because the comparisons after it read through _clip.
  return !_clip || SpeakLine != _oldLine || _clip->easeInDuration != _oldEaseIn ||
         _clip->easeOutDuration != _oldEaseOut || _dirty;
}

// Recomputes lazily from a const call, which is why the cached fields are mutable.
double FaceFxClip::duration() const {
  if (IsDirty()) Update();
  return _duration;
}

void FaceFxClip::Update() const {
  if (!_init) return;  // no playable made yet: the first one computes
  float length = 1.0f;
  float soundStart = 0.0f;
  auto* target = _targetFaceFx ? dynamic_cast<Corvane::IFaceFxTarget*>(_targetFaceFx.get()) : nullptr;
  if (target && !SpeakLine.empty()) {
    // If the lookup fails this stays 0 and the clip lasts only as long as its ease times; the 1 s
    // default is for no target or no line.
    length = 0.0f;
    target->GetAnimationInfo("Default_" + SpeakLine, length, soundStart);
  }
  if (_clip) {
    // A 2 s animation with eases of 0.25 s each gives 2.5 s, which is also written back to the
    // timeline's clip.
    _duration = static_cast<float>(length + _clip->easeInDuration + _clip->easeOutDuration);
    _oldLine = SpeakLine;
    _oldEaseIn = _clip->easeInDuration;
    _oldEaseOut = _clip->easeOutDuration;
    _clip->duration = _duration;
  }
  if (_playable) {
    _playable->duration = std::max(0.1, static_cast<double>(_duration));
    // Uses the ease-in refreshed above. With an ease-in of 0.25 s and a sound 0.5 s into the
    // animation, the animation starts at 0.25 s and the sound at 0.75 s.
    _playable->SoundStart = _oldEaseIn + soundStart;
    _playable->AnimStart = _oldEaseIn;
  }
  _dirty = false;
}

std::shared_ptr<engine::PlayableBehaviour> FaceFxClip::CreatePlayable(engine::PlayableDirector&,
                                                                      engine::GameObject&) {
  (void)kFaceFxTrackRegistered;
  _playable = std::make_shared<FaceFxBehaviour>();
  _playable->Line = SpeakLine;
  _playable->PlaySound = PlaySound;
  // Must be set before Update, which otherwise returns without computing anything.
  _init = true;
  Update();
  return _playable;
}

void FaceFxMixer::ProcessFrame(const engine::FrameData& frame, engine::Object* binding) {
  auto* character = dynamic_cast<engine::Component*>(binding);
  if (!character || !dynamic_cast<Corvane::IFaceFxTarget*>(character)) return;
  // Inputs at weight 0 are passed on as well, since Execute needs that call to notice that a clip
  // has ended and reset the face.
  for (const engine::PlayableInput& in : inputs)
    if (auto* face = dynamic_cast<FaceFxBehaviour*>(in.behaviour.get()))
      face->Execute(frame, *character, in.weight, frame.time, static_cast<float>(duration));
}

std::shared_ptr<engine::PlayableBehaviour> FaceFxTrack::CreateTrackMixer(engine::PlayableDirector& director,
                                                                         engine::GameObject&, int) {
  auto mixer = std::make_shared<FaceFxMixer>();
  engine::Ref<engine::Object> bound = director.GetGenericBinding(this);
  auto* component = dynamic_cast<engine::Component*>(bound.get());
  for (engine::TimelineClip& clip : clips)
    if (auto* face = dynamic_cast<FaceFxClip*>(clip.asset.get())) {
      face->SetTargetFaceFx(engine::Ref<engine::Component>(component));
      // The clip keeps this pointer into the track's list, so the list must not be resized while
      // it is in use. The call also marks the length for recomputation with the new target.
      face->SetClip(&clip);
    }
  return mixer;
}

}  // namespace Tolvar::Playables
