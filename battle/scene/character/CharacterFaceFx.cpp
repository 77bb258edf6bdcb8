/*
 * Animates a face from clips and keeps it in step with a voice. An outside driver can choose a
 * clip with SetCurrentAnimation and push time through UpdateAnimation, while PlayAnimation
 * prepares a line in a coroutine and leaves it to Update. With a clip, Update steps from PRE_AUDIO
 * through AUDIO_SYNC and POST_AUDIO back to READY, and the audio callback tells it when the voice
 * has a length and when it has ended. LateUpdate then copies the channel fields to the mesh's
 * blend shapes. The finished action waits in _prepareAborted during preparation and moves to
 * _finishedAction afterwards.
 */
#include "battle/scene/character/CharacterFaceFx.h"

#include <cmath>
#include <limits>
#include <utility>

#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/routine/Waits.h"

namespace Corvane {
namespace {

constexpr float kSmallestParameter = std::numeric_limits<float>::denorm_min();

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The channel part of a blend shape name: the text between the first and the
// second ".", or empty when the name has no ".".
std::string ChannelOf(const std::string& blendShape) {
  const auto first = blendShape.find('.');
  if (first == std::string::npos) return {};
  const auto second = blendShape.find('.', first + 1);
  // Both a.b.c and a.b give b; a..c gives an empty channel, which Awake skips.
  return blendShape.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// Each channel field, in channel order.
using ChannelField = float CharacterFaceFx::*;
// The fields and the names in morphTargets come from the same list macro, so index i means the
// same channel in both.
#define CORVANE_FACE_MEMBER(n) &CharacterFaceFx::n,
constexpr std::array<ChannelField, CharacterFaceFx::kChannelCount> kChannelFields{
    CORVANE_FACE_CHANNELS(CORVANE_FACE_MEMBER)};
#undef CORVANE_FACE_MEMBER

}  // namespace

const std::array<std::string_view, CharacterFaceFx::kChannelCount>& CharacterFaceFx::morphTargets() {
#define CORVANE_FACE_NAME(n) #n,
  static const std::array<std::string_view, kChannelCount> names{CORVANE_FACE_CHANNELS(CORVANE_FACE_NAME)};
#undef CORVANE_FACE_NAME
  return names;
}

// The pointer leads into this component and is valid as long as it lives; an unknown name gives
// null.
float* CharacterFaceFx::Channel(std::string_view name) {
  const auto& names = morphTargets();
  for (std::size_t i = 0; i < kChannelCount; ++i)
    if (names[i] == name) return &(this->*kChannelFields[i]);
  return nullptr;
}

void CharacterFaceFx::Awake() {
  _animator = gameObject().GetComponent<engine::Animator>();
  _facialLayer = _animator ? _animator->GetLayerIndex("FacialAnimation") : -1;
  animation_name.clear();
  _morphTargets.clear();
  if (!MorphRenderer || !MorphRenderer->sharedMesh()) return;
  const engine::Mesh& mesh = *MorphRenderer->sharedMesh();
  for (int32_t i = 0; i < mesh.blendShapeCount(); ++i) {
    const std::string channel = ChannelOf(mesh.GetBlendShapeName(i));
    // A repeated channel keeps its first shape: later ones would fight it.
    if (!channel.empty() && !_morphTargets.contains(channel)) _morphTargets.emplace(channel, i);
  }
}

// ---- queries ----

float CharacterFaceFx::GetCurrentAnimationLength() const {
  return _currentAnimation ? _currentAnimation->length() : 0.0f;
}

bool CharacterFaceFx::IsFBCAnimation(std::string_view animationName) const {
  for (const std::string& n : FBCNames)
    if (n == animationName) return true;
  return false;
}

bool CharacterFaceFx::GetAnimationInfo(std::string_view animName, float& length, float& soundStart) const {
  for (std::size_t i = 0; i < Conversations.size(); ++i) {
    if (!Conversations[i] || Conversations[i]->name() != animName) continue;
    length = Conversations[i]->length();
    // AudioStartTimes runs parallel to Conversations but may be shorter; soundStart then keeps the
    // caller's value, as both outputs do when the name is unknown.
    if (i < AudioStartTimes.size()) soundStart = AudioStartTimes[i];
    return true;
  }
  return false;
}

// ---- timeline driving ----

void CharacterFaceFx::SetCurrentAnimation(std::string_view animName) {
  engine::Ref<engine::AnimationClip> found;
  // Key frame clips go first and match the plain name; the others are tried as Default_ plus the
  // name, so asking for Smile can find Default_Smile.
  for (const auto& c : KeyFrameConversations) {
    if (c && c->name() == animName) {
      found = c;
      isKeyFrame = true;
      audio_start_time = 0.0f;
      break;
    }
  }
  if (!found) {
    const std::string wanted = "Default_" + std::string(animName);
    for (std::size_t i = 0; i < Conversations.size(); ++i) {
      if (!Conversations[i] || Conversations[i]->name() != wanted) continue;
      found = Conversations[i];
      isKeyFrame = false;
      if (i < AudioStartTimes.size()) audio_start_time = AudioStartTimes[i];
      break;
    }
  }
  // An unknown name leaves the current clip and its progress untouched.
  if (!found) return;
  _numEventsPerformed = 0;
  _currentAnimation = found;
  _animationTime = 0.0f;
  play_state = play_state_enum::PRE_AUDIO;
}

void CharacterFaceFx::UpdateAnimation(float evalTime, bool triggerAnimEvents, float amount) {
  _animationTime = evalTime;
  _blendAmount = amount;
  if (!_currentAnimation) return;
  const engine::Ref<engine::AnimationClip> clip = _currentAnimation;  // an event may replace it
  const float length = clip->length();
  // Past its end the clip is no longer sampled, but events still due are sent below.
  if (evalTime <= length) {
    // Play is given a normalized time: 0.5 s into a 2 s clip is 0.25.
    if (isKeyFrame && _animator && _facialLayer >= 0)
      _animator->Play(clip->name(), _facialLayer, length > 0.0f ? evalTime / length : 0.0f);
    else
      clip->SampleAnimation(gameObject(), evalTime);
  }
  if (!triggerAnimEvents) return;
  const auto& events = clip->events();
  int32_t sent = 0;
  // Starts after the events already sent. With events at 0, 0.5 and 1 s, a first call at 0.5 sends
  // one event, and the strict comparison leaves the second for a later call.
  for (std::size_t i = static_cast<std::size_t>(std::max(_numEventsPerformed, 0)); i < events.size(); ++i) {
    const engine::AnimationEvent& e = events[i];
    if (!(e.time < evalTime)) break;  // kept in time order
    engine::MessageArg arg;
    // One argument is sent, chosen in the order float, string, object, int; a float of 0 counts as
    // not set, so the int goes out when the other three are empty.
    if (std::fabs(e.floatParameter) > kSmallestParameter)
      arg = e.floatParameter;
    else if (!e.stringParameter.empty())
      arg = e.stringParameter;
    else if (e.objectReferenceParameter)
      arg = e.objectReferenceParameter;
    else
      arg = e.intParameter;
    ++sent;
    gameObject().SendMessage(e.functionName, arg, e.messageOptions);
  }
  _numEventsPerformed += sent;
}

void CharacterFaceFx::Reset(bool forceInstant) {
  StopCurrentRunning();
  _cinematicMode = false;
  _soundTime = 0.0f;
  _soundDuration = 0.0f;
  _soundActive = false;
  play_state = play_state_enum::READY;
  animation_name.clear();
  _currentAnimation = {};
  ResetMorphValues(forceInstant);
}

// ---- direct play ----

void CharacterFaceFx::PlayAnimation(std::string animName, std::string soundEvent,
                                    FinishedAction finishedAction) {
  // Must come before the new action is stored, since it can call and clear _prepareAborted; the
  // new line would then be reported as stopped at once.
  StopCurrentRunning();
  _prepareAborted = std::move(finishedAction);
  engine::RoutineHandle h =
      StartCoroutine(PlayAnimationCoroutine(std::move(animName), std::move(soundEvent)));
  // The coroutine may finish inside StartCoroutine, having cleared this field itself; a finished
  // handle must not be put back.
  StartPlayCouroutine = h.running() ? h : engine::RoutineHandle{};
}

void CharacterFaceFx::StopAnimation() { StartCoroutine(StopAnimationCoroutine()); }

void CharacterFaceFx::StopCurrentRunning() {
  // The handle covers the preparation, not the whole line: PlayAnimationCoroutine clears it when
  // it is done.
  if (!StartPlayCouroutine) return;
  if (FinishedAction f = std::exchange(_finishedAction, {})) f(true);
  if (FinishedAction f = std::exchange(_prepareAborted, {})) f(true);
  StopCoroutine(StartPlayCouroutine);
  StartPlayCouroutine = {};
}

void CharacterFaceFx::Finish(bool stopped) {
  // Emptied before the call, so the action runs once and can start a line that stores its own.
  if (FinishedAction f = std::exchange(_finishedAction, {})) f(stopped);
}

engine::Routine CharacterFaceFx::PlayAnimationCoroutine(std::string animName, std::string soundEvent) {
  // The old line has to end before its clip, start time and voice name are overwritten.
  co_await StopAnimationCoroutine();
  while (play_state != play_state_enum::READY) co_await engine::NextFrame{};
  audio_start_time = 0.0f;
  animation_name = animName;
  _soundEvent = Lower(std::move(soundEvent));
  if (!animName.empty()) {
    for (std::size_t i = 0; i < Conversations.size(); ++i) {
      if (!Conversations[i] || Conversations[i]->name() != animName) continue;
      _numEventsPerformed = 0;
      _currentAnimation = Conversations[i];
      _animationTime = 0.0f;
      _currentAnimation->SampleAnimation(gameObject(), 0.0f);
      play_state = play_state_enum::PRE_AUDIO;
      if (i < AudioStartTimes.size()) audio_start_time = AudioStartTimes[i];
      break;
    }
  }
  // With a clip, Update posts the voice when audio_start_time is reached; without one there is
  // nothing to wait for.
  if (!_currentAnimation) PlayAudioFunction();
  _finishedAction = std::exchange(_prepareAborted, {});
  StartPlayCouroutine = {};
  // Neither voice nor clip is there, so no later step would end this line.
  if (_currentSoundEvId == 0 && !_currentAnimation) Finish(false);
}

engine::Routine CharacterFaceFx::StopAnimationCoroutine() {
  // Taken now: once the voice has ended, the state machine would otherwise
  // finish the cut line first and report it as completed.
  FinishedAction stopped = std::exchange(_finishedAction, {});
  if (_soundActive) {
    // _soundActive falls in the end-of-event callback, so the loop waits for the audio side to
    // confirm the stop.
    engine::AudioMiddleware::StopPlayingID(_currentSoundEvId);
    while (_soundActive) co_await engine::NextFrame{};
  }
  ResetMorphValues(false);
  play_state = play_state_enum::READY;
  if (stopped) stopped(true);
}

// ---- own state machine ----

void CharacterFaceFx::Update() {
  if (_cinematicMode) return;
  if (_soundActive && _soundDuration > 0.0f) {
    int32_t positionMs = 0;
    if (engine::AudioMiddleware::GetSourcePlayPosition(_currentSoundEvId, positionMs) ==
        engine::AudioResult::Success)
      _soundTime = static_cast<float>(positionMs) / _soundDuration;
  }
  if (play_state == play_state_enum::READY) return;
  const float previous = _animationTime;
  // A voice of 2500 ms without a clip gives 2.5 s; once the voice has ended the length is 0, so
  // POST_AUDIO can end at once.
  const float length =
      _currentAnimation ? _currentAnimation->length() : (_soundActive ? _soundDuration / 1000.0f : 0.0f);
  _animationTime += engine::Time::deltaTime;
  if (play_state == play_state_enum::PRE_AUDIO) {
    // Uses the time before this frame's step: with a start at 0.5 s and frames of 0.25 s, the
    // voice is posted in the third frame.
    if (previous >= audio_start_time) {
      PlayAudioFunction();
      play_state = play_state_enum::AUDIO_SYNC;
    }
  }
  if (play_state == play_state_enum::AUDIO_SYNC) {
    if (_soundActive) {
      if (_soundTime > 0.0f) _animationTime = _soundTime + audio_start_time;
    } else {
      play_state = play_state_enum::POST_AUDIO;
      _soundActive = false;
    }
  }
  if (play_state == play_state_enum::POST_AUDIO && _animationTime >= length) {
    // The state is back at READY before the action runs, so the action may start the next line.
    animation_name.clear();
    _currentAnimation = {};
    play_state = play_state_enum::READY;
    Finish(false);
  }
  UpdateAnimation(_animationTime, true, 1.0f);
}

void CharacterFaceFx::LateUpdate() {
  if (_currentAnimation) PlayMorphAnims();
}

// ---- mesh ----

void CharacterFaceFx::SetMorphValue(std::string_view morphName, float val, MorphBlendType blendType) {
  if (!MorphRenderer) return;
  auto found = _morphTargets.find(std::string(morphName));
  if (found == _morphTargets.end()) return;
  // Weights are in percent: 0.5 becomes 50. From a current 20 with an amount of 0.5, Additive
  // gives 45, Blend 35 and Replace 50.
  const float v = val * 100.0f;
  const float current = MorphRenderer->GetBlendShapeWeight(found->second);
  float next = v;
  if (blendType == MorphBlendType::Additive)
    next = current + v * _blendAmount;
  else if (blendType == MorphBlendType::Blend)
    next = engine::Mathf::Lerp(current, v, engine::Mathf::Clamp01(_blendAmount));
  MorphRenderer->SetBlendShapeWeight(found->second, next);
}

void CharacterFaceFx::PlayMorphAnims() {
  if (!MorphRenderer) return;
  const auto& names = morphTargets();
  for (std::size_t i = 0; i < kChannelCount; ++i)
    SetMorphValue(names[i], this->*kChannelFields[i], MorphBlendType::Blend);
}

void CharacterFaceFx::ResetMorphValues(bool forceInstant) {
  if (!MorphRenderer) return;
  const auto& names = morphTargets();
  for (std::size_t i = 0; i < kChannelCount; ++i) {
    this->*kChannelFields[i] = 0.0f;
    // Replace writes 0 to the mesh at once; Additive adds 0, so a weight of 40 stays 40 while the
    // channel field is already cleared.
    SetMorphValue(names[i], 0.0f, forceInstant ? MorphBlendType::Replace : MorphBlendType::Additive);
  }
}

// ---- voice ----

void CharacterFaceFx::PlayAudioFunction() {
  if (!_animator) return;
  // The engine's animator has no humanoid bones: the voice comes from the face object.
  const engine::Ref<CharacterFaceFx> self(this);
  // Duration and EndOfEvent drive OnSoundEvent, and the play-position flag lets Update query the
  // position. The callback can arrive later, so it holds a Ref and checks it before use.
  _currentSoundEvId = engine::AudioMiddleware::PostEvent(
      _soundEvent, engine::Ref<engine::GameObject>(&gameObject()),
      engine::AudioCallbackFlags::EndOfEvent | engine::AudioCallbackFlags::Duration |
          engine::AudioCallbackFlags::EnableGetSourcePlayPosition,
      [self](engine::AudioCallbackType type, const engine::AudioCallbackInfo& info) {
        if (self) self->OnSoundEvent(type, info, self->animation_name);
      });
}

void CharacterFaceFx::OnSoundEvent(engine::AudioCallbackType type, const engine::AudioCallbackInfo& info,
                                   std::string_view /*anim_name*/) {
  if (type == engine::AudioCallbackType::EndOfEvent) {
    _soundActive = false;
    _currentSoundEvId = 0;
    return;
  }
  // Written as a negation so that NaN is refused as well.
  if (!(info.duration > 0.0f)) {
    // No length to follow (0, or -1 for a voice that plays until stopped):
    // the face cannot be paced by it, and an endless voice would hold it.
    Tolvar::Log::Error("CharacterFaceFx", "voice '" + info.eventName + "' of " + name() +
                                              " reports no usable length (" + std::to_string(info.duration) +
                                              " ms); the face runs on its own");
    engine::AudioMiddleware::StopPlayingID(info.playingId);
    // With no active voice, the next Update passes through AUDIO_SYNC to POST_AUDIO and finishes
    // the line.
    if (!_currentAnimation) play_state = play_state_enum::AUDIO_SYNC;
    return;
  }
  _soundDuration = info.duration;
  _soundActive = true;
  // A line without a clip does not enter PRE_AUDIO, so the voice's length report is what sets it
  // going.
  if (!_currentAnimation) play_state = play_state_enum::AUDIO_SYNC;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CharacterFaceFx, engine::Behaviour);
